/*
 * Keeps the ordered child list of a display tree node, together with the parent and stage pointers
 * of the children in it. Adding goes through addChildAt and removing through removeChildAt, so
 * list and pointers change together there; setChildIndex only reorders. Both update the list and
 * mark the container changed before they raise events or pass a stage change down with
 * setStageRecursive. Listeners may alter the tree at those moments, so parent and stage are
 * checked again afterwards.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children that live on elsewhere must not point at this object or at a
    // stage that goes with it.
    auto forget = [](auto& self, DisplayObject& object) -> void {
        // Set directly rather than through setStageRecursive, so no listener runs while this
        // container is being destroyed.
        object.stage_ = nullptr;
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
            for (const DisplayObjectPtr& child : container->children_) self(self, *child);
        }
    };
    for (const DisplayObjectPtr& child : children_) {
        child->parent_ = nullptr;
        if (child->stage_) forget(forget, *child);
    }
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    int index = numChildren();
    // For a child already here the end is the last existing slot: with 3 children, index 2 rather
    // than 3.
    if (child && child->parent_ == this) --index;
    return addChildAt(std::move(child), index);
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) throw std::invalid_argument("addChildAt: no child");
    if (index < 0 || index > numChildren()) throw std::out_of_range("addChildAt: index out of range");
    auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
    // Also refuses the container itself, which contains counts as inside. A cycle would make walks
    // up the parents endless.
    if (asContainer && asContainer->contains(this)) throw std::invalid_argument("addChildAt: child contains this container");
    if (child->parent_ == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
    } else {
        child->removeFromParent();
        // Leaving the old parent can run listeners that shrink this list, so the index checked
        // above is limited again before the insert.
        index = std::min(index, numChildren());
        children_.insert(children_.begin() + index, child);
        child->parent_ = this;
        markChanged();
        Event added(Event::ADDED, true);
        child->dispatchEvent(added);
        // An ADDED listener may have moved the child elsewhere; only one that is still here takes
        // this stage.
        if (stage_ && child->parent_ == this) child->setStageRecursive(stage_);
    }
    return child;
}

void DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) { removeChild(child.get()); }

void DisplayObjectContainer::removeChild(DisplayObject* child) {
    // Null gives -1 as well, since addChildAt lets no null into the list.
    int index = getChildIndex(child);
    if (index >= 0) removeChildAt(index);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    // A copy, not a reference: it keeps the child alive after erase drops the list's pointer. A
    // bad index throws here, before anything has changed.
    DisplayObjectPtr child = getChildAt(index);
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    markChanged();
    if (child->stage_) child->setStageRecursive(nullptr);
    return child;
}

void DisplayObjectContainer::removeChildren() {
    // Each removal shrinks children_, so the loop needs a copy. A child that a listener has
    // already removed is skipped, and one added meanwhile stays.
    std::vector<DisplayObjectPtr> removed = children_;
    for (const DisplayObjectPtr& child : removed) removeChild(child.get());
}

const DisplayObjectPtr& DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("getChildAt: index out of range");
    return children_[index];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (children_[i].get() == child) return i;
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int current = getChildIndex(child);
    if (current < 0) throw std::invalid_argument("setChildIndex: not a child");
    if (index < 0 || index >= numChildren()) throw std::out_of_range("setChildIndex: index out of range");
    auto from = children_.begin() + current;
    auto to = children_.begin() + index;
    if (current == index) return;
    if (current < index) {
        // Moves up and shifts those passed down by one: in A B C D, index 0 to 2 gives B C A D.
        std::rotate(from, from + 1, to + 1);
    } else {
        // Moves down: in A B C D, index 3 to 1 gives A D B C.
        std::rotate(to, from, from + 1);
    }
    markChanged();
}

// Looks at direct children only; with duplicate names the lowest index wins.
DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const DisplayObjectPtr& child : children_) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* current = object; current; current = current->parent_) {
        if (current == this) return true;
    }
    return false;
}

Rectangle DisplayObjectContainer::localBounds() const {
    Rectangle bounds;
    for (const DisplayObjectPtr& child : children_) bounds = bounds.united(child->getBounds(nullptr));
    return bounds;
}

void DisplayObjectContainer::setStageRecursive(Stage* stage) {
    DisplayObject::setStageRecursive(stage);
    // Listeners may change the tree: walk a copy, and follow this object's
    // stage as it is now.
    std::vector<DisplayObjectPtr> children = children_;
    for (const DisplayObjectPtr& child : children) {
        // Passes over children that have left or already have the current stage.
        if (child->parent_ == this && child->stage_ != stage_) child->setStageRecursive(stage_);
    }
}

}  // namespace platform
