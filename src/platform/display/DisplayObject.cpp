/*
 * Implements placement, change tracking, leader alpha, bounds and event dispatch for one node of
 * the display tree. Property changes stamp a new version on the object and pass it up the parent
 * chain as far as the first object not drawn; a change of showing also marks the followers.
 * Coordinate conversions build on contentToParentMatrix(), and sizes on shownBounds(). Events run
 * on the target first and then on its ancestors, with owned objects on the path kept alive
 * meanwhile.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

namespace {

// Content bounds as drawn: clipped by the scroll rectangle, in the
// object's own coordinates.
Rectangle shownBounds(const DisplayObject& object) {
    Rectangle bounds = object.localBounds();
    if (object.scrollRect()) bounds = bounds.intersected(*object.scrollRect());
    return bounds;
}

// A pointer that keeps the object alive when it is owned by a shared_ptr
// and merely points at it otherwise.
std::shared_ptr<DisplayObject> pin(DisplayObject& object) {
    // lock() gives nothing for an object no shared_ptr holds, and also while its constructor or
    // destructor runs. The aliasing constructor below then makes a pointer that deletes nothing.
    std::shared_ptr<DisplayObject> owned = object.weak_from_this().lock();
    return owned ? owned : std::shared_ptr<DisplayObject>(std::shared_ptr<DisplayObject>(), &object);
}

uint64_t nextDisplayVersion() {
    // Objects may be made on worker threads too.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

}  // namespace

DisplayObject::DisplayObject() : version_(nextDisplayVersion()) {}

DisplayObject::~DisplayObject() = default;

double DisplayObject::width() const { return shownBounds(*this).width * std::abs(scaleX_); }

double DisplayObject::height() const { return shownBounds(*this).height * std::abs(scaleY_); }

void DisplayObject::setWidth(double width) {
    double contentWidth = shownBounds(*this).width;
    // Content of zero width cannot be scaled to a size, so the call is ignored. Content 50 wide
    // set to 100 gets scaleX 2.
    if (contentWidth > 0) setScaleX(width / contentWidth);
}

void DisplayObject::setHeight(double height) {
    double contentHeight = shownBounds(*this).height;
    if (contentHeight > 0) setScaleY(height / contentHeight);
}

void DisplayObject::setFilters(FilterList filters) {
    // Filters let an object at alpha 0 be drawn, so the state is taken before and after the
    // change. The lists are not compared: setting equal filters still marks a change.
    const bool wasDrawable = drawable();
    filters_ = std::move(filters);
    markShowingChanged(wasDrawable || drawable());
}

void DisplayObject::setColorTransform(const ColorTransform& ct) { change(colorTransform_, ct); }

void DisplayObject::markChanged() {
    const uint64_t version = nextDisplayVersion();
    for (DisplayObject* object = this; object; object = object->parent_) {
        object->version_ = version;
        // The undrawn object has its new version by now; only its containers are spared.
        if (!object->drawable()) return;
    }
}

void DisplayObject::markShowingChanged(bool seen) {
    version_ = nextDisplayVersion();
    // Starts at the parent, because markChanged() on this object would stop right here once it is
    // hidden, and the containers would keep showing it.
    if (seen && parent_) parent_->markChanged();
    std::erase_if(followers_, [](const std::weak_ptr<DisplayObject>& follower) { return follower.expired(); });
    for (const auto& follower : followers_) {
        if (const auto shown = follower.lock()) shown->markChanged();
    }
}

Stage* DisplayObject::stage() const { return stage_; }

void DisplayObject::setLeader(const std::shared_ptr<DisplayObject>& leader, Lead lead, double leaderFullAlpha) {
    leader_ = Leading{leader, lead, leaderFullAlpha};
    // Needs this object to be held by a shared_ptr: otherwise the entry counts as expired and the
    // leader's next markShowingChanged() drops it.
    if (leader) leader->followers_.push_back(weak_from_this());
    markChanged();
}

double DisplayObject::leaderAlpha() const {
    if (!leader_) return 1;
    const std::shared_ptr<const DisplayObject> leader = leader_->leader.lock();
    if (!leader) return 0;
    if (leader_->lead == Lead::WithContainers) return alphaWithContainers(*leader);
    const double full = leader_->leaderFullAlpha;
    // With a full alpha of 0.8, a leader at alpha 0.4 is shown by half. A full alpha of 0 or less
    // skips the division and counts a visible leader as wholly shown.
    const double shown = !leader->visible_ ? 0 : full > 0 ? std::clamp(leader->alpha_ / full, 0.0, 1.0) : 1;
    return leader_->lead == Lead::WhileShown ? shown : 1 - shown;
}

double DisplayObject::alphaWithContainers(const DisplayObject& leader) const {
    const auto holdsThis = [this](const DisplayObject* container) {
        for (const DisplayObject* at = parent_; at; at = at->parent_) {
            if (at == container) return true;
        }
        return false;
    };
    double alpha = 1;
    for (const DisplayObject* at = &leader; at; at = at->parent_) {
        // This is the closest common ancestor, whose own alpha and visibility are left out. A
        // leader at 0.5 in a group at 0.8 just below it gives 0.4.
        if (holdsThis(at)) return alpha;
        if (!at->visible_) return 0;
        alpha *= at->alpha_;
    }
    // The root was passed without meeting a common ancestor.
    return 0;
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Matrix DisplayObject::localMatrix() const { return Matrix::fromPlacement(x_, y_, scaleX_, scaleY_, rotation()); }

Matrix DisplayObject::contentToParentMatrix() const {
    Matrix matrix = localMatrix();
    // The shift is on the right and so acts first: with the scroll rectangle at x 50 and the
    // object unrotated at x 10 with scaleX 2, content x 60 becomes 10 and then 30.
    if (scrollRect_) matrix = matrix * Matrix{1, 0, 0, 1, -scrollRect_->x, -scrollRect_->y};
    return matrix;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix matrix = contentToParentMatrix();
    for (const DisplayObject* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        // Each ancestor goes on the left, so that it acts after the transforms below it.
        matrix = ancestor->contentToParentMatrix() * matrix;
    }
    return matrix;
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().apply(local); }

Point DisplayObject::globalToLocal(Point global) const { return concatenatedMatrix().inverted().apply(global); }

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    // The way leads up to the root and back down, so both objects must be in the same tree for the
    // result to mean anything.
    Matrix toTarget = targetSpace ? targetSpace->concatenatedMatrix().inverted() * concatenatedMatrix()
                                  : contentToParentMatrix();
    return toTarget.applyToRect(shownBounds(*this));
}

Rectangle DisplayObject::localBounds() const { return {}; }

bool DisplayObject::hitTestContent(Point) const { return false; }

bool DisplayObject::getNumber(std::string_view property, double& value) const {
    // An unknown name leaves value untouched.
    if (property == "x") value = x_;
    else if (property == "y") value = y_;
    else if (property == "scaleX") value = scaleX_;
    else if (property == "scaleY") value = scaleY_;
    else if (property == "rotation") value = rotation();
    else if (property == "alpha") value = alpha_;
    else if (property == "width") value = width();
    else if (property == "height") value = height();
    else return false;
    return true;
}

bool DisplayObject::setNumber(std::string_view property, double value) {
    // Goes through the setters, so that each change is marked and an overridden setRotation() is
    // used. "width" and "height" end up as scales.
    if (property == "x") setX(value);
    else if (property == "y") setY(value);
    else if (property == "scaleX") setScaleX(value);
    else if (property == "scaleY") setScaleY(value);
    else if (property == "rotation") setRotation(value);
    else if (property == "alpha") setAlpha(value);
    else if (property == "width") setWidth(value);
    else if (property == "height") setHeight(value);
    else return false;
    return true;
}

bool DisplayObject::dispatchEvent(Event& event) {
    // Listeners may drop the last owner of this object, which is still needed until the event has
    // run.
    std::shared_ptr<DisplayObject> self = pin(*this);
    // The path is fixed before any listener runs, as listeners may move objects.
    std::vector<std::shared_ptr<DisplayObject>> ancestors;
    if (event.bubbles()) {
        for (DisplayObject* ancestor = parent_; ancestor; ancestor = ancestor->parent_) ancestors.push_back(pin(*ancestor));
    }
    setTarget(event, this);
    runListeners(event);
    for (const auto& ancestor : ancestors) {
        // Stopping ends only the climb; the answer still depends on isDefaultPrevented() alone.
        if (event.propagationStopped()) break;
        ancestor->runListeners(event);
    }
    return !event.isDefaultPrevented();
}

void DisplayObject::setStageRecursive(Stage* stage) {
    if (stage == stage_) return;
    if (stage) {
        // Set before the event, so that its listeners can already use stage().
        stage_ = stage;
        dispatchEvent(Event::ADDED_TO_STAGE);
    } else if (!leavingStage_) {
        // Listeners still see the stage; a removal from inside them must
        // not raise the event again.
        leavingStage_ = true;
        dispatchEvent(Event::REMOVED_FROM_STAGE);
        leavingStage_ = false;
        stage_ = nullptr;
    }
}

}  // namespace platform
