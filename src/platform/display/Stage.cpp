#include "platform/display/Stage.h"

#include "platform/Application.h"
#include "platform/display/Sprite.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/TouchEvent.h"

namespace platform {

namespace {

// The outcome of hit testing one object. A leaf takes no tap but reports
// whether its content was hit, so that its container can take the tap.
struct Hit {
    const DisplayObjectPtr* taker = nullptr;
    bool leafHit = false;
};

// The point in the object's own coordinates; false when its scroll
// rectangle clips it away.
bool toContent(const DisplayObject& object, Point parentPoint, Point& local) {
    local = object.contentToParentMatrix().inverted().apply(parentPoint);
    return !object.scrollRect() || object.scrollRect()->contains(local);
}

bool extentCovers(const DisplayObject& object, Point parentPoint, Point stagePoint, bool withHitAreas);

// Whether the object's own content or the visible content of its children
// covers the point, given in the object's own coordinates.
bool contentCovers(const DisplayObject& object, Point local, Point stagePoint, bool withHitAreas) {
    if (object.hitTestContent(local)) return true;
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    if (!container) return false;
    for (const DisplayObjectPtr& child : container->children()) {
        if (extentCovers(*child, local, stagePoint, withHitAreas)) return true;
    }
    return false;
}

// A hit area counts whatever its own visibility and tap flags; only its
// shape matters.
bool hitAreaCovers(const Sprite& hitArea, Point stagePoint) {
    Point local = hitArea.globalToLocal(stagePoint);
    if (hitArea.scrollRect() && !hitArea.scrollRect()->contains(local)) return false;
    return contentCovers(hitArea, local, stagePoint, false);
}

// Whether the visible object covers the point. With hit areas, an owner is
// covered where its hit area is, and hit area objects cover nothing
// themselves.
bool extentCovers(const DisplayObject& object, Point parentPoint, Point stagePoint, bool withHitAreas) {
    Point local;
    if (!object.visible() || !toContent(object, parentPoint, local)) return false;
    if (withHitAreas) {
        if (object.hitAreaOwner()) return false;
        auto* sprite = dynamic_cast<const Sprite*>(&object);
        if (sprite && sprite->hitArea()) return hitAreaCovers(*sprite->hitArea(), stagePoint);
    }
    return contentCovers(object, local, stagePoint, withHitAreas);
}

Hit probe(const DisplayObjectPtr& object, Point parentPoint, Point stagePoint);

// Hit tests a container whose own coordinates hold the point; self is the
// pointer to answer when the container takes the tap.
Hit probeContainer(const DisplayObjectContainer& container, const DisplayObjectPtr* self, Point local,
                   Point stagePoint) {
    auto* sprite = dynamic_cast<const Sprite*>(&container);
    const std::shared_ptr<Sprite> hitAreaHolder = sprite ? sprite->hitArea() : nullptr;
    const Sprite* hitArea = hitAreaHolder.get();
    bool takes = container.mouseEnabled() && !container.hitAreaOwner();
    const Hit taken{self, false};
    if (!container.mouseChildren()) {
        if (!takes) return {};
        bool covered =
            hitArea ? hitAreaCovers(*hitArea, stagePoint) : contentCovers(container, local, stagePoint, true);
        return covered ? taken : Hit{};
    }
    const auto& children = container.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        Hit hit = probe(*child, local, stagePoint);
        if (hit.taker) return hit;
        if (hit.leafHit && takes && !hitArea) return taken;
    }
    bool ownHit = hitArea ? hitAreaCovers(*hitArea, stagePoint) : container.hitTestContent(local);
    return takes && ownHit ? taken : Hit{};
}

Hit probe(const DisplayObjectPtr& object, Point parentPoint, Point stagePoint) {
    Point local;
    if (!object->visible() || !toContent(*object, parentPoint, local)) return {};
    auto* container = dynamic_cast<const DisplayObjectContainer*>(object.get());
    if (!container) return {nullptr, object->hitTestContent(local)};
    return probeContainer(*container, &object, local, stagePoint);
}

}  // namespace

Stage::Stage(int width, int height) : width_(width), height_(height) { stage_ = this; }

Stage::~Stage() = default;

void Stage::resize(int width, int height) {
    width_ = width;
    height_ = height;
    markChanged();
    dispatchEvent(Event::RESIZE);
}

DisplayObjectPtr Stage::hitTest(Point stagePoint) {
    Point local;
    if (visible() && toContent(*this, stagePoint, local)) {
        Hit hit = probeContainer(*this, nullptr, local, stagePoint);
        if (hit.taker) return *hit.taker;
    }
    // Not owned by a shared_ptr (a stage on the stack): point at it without owning.
    DisplayObjectPtr self = weak_from_this().lock();
    return self ? self : DisplayObjectPtr(DisplayObjectPtr(), this);
}

void Stage::injectTouchDown(Point stagePoint) {
    pointer_ = stagePoint;
    TouchEvent event(TouchEvent::TOUCH_DOWN, stagePoint);
    hitTest(stagePoint)->dispatchEvent(event);
}

void Stage::injectSecondaryClick(Point stagePoint) {
    pointer_ = stagePoint;
    TouchEvent event(TouchEvent::SECONDARY_CLICK, stagePoint);
    hitTest(stagePoint)->dispatchEvent(event);
}

void Stage::injectPointerMove(Point stagePoint) {
    pointer_ = stagePoint;
    TouchEvent move(TouchEvent::POINTER_MOVE, stagePoint);
    dispatchEvent(move);
    DisplayObjectPtr hit = hitTest(stagePoint);
    if (hit.get() == this) hit = nullptr;
    DisplayObjectPtr left = hovered_.lock();
    if (hit == left) return;
    hovered_ = hit;
    if (left) {
        TouchEvent out(TouchEvent::POINTER_OUT, stagePoint, false);
        left->dispatchEvent(out);
    }
    if (hit) {
        TouchEvent over(TouchEvent::POINTER_OVER, stagePoint, false);
        hit->dispatchEvent(over);
    }
}

void Stage::injectPointerUp(Point stagePoint) {
    pointer_ = stagePoint;
    TouchEvent event(TouchEvent::POINTER_UP, stagePoint);
    dispatchEvent(event);
}

bool Stage::injectKeyDown(int keyCode) {
    KeyboardEvent onStage(keyCode);
    if (!dispatchEvent(onStage)) return true;
    if (!Application::exists()) return false;
    KeyboardEvent onApplication(keyCode);
    return !Application::shared().dispatchEvent(onApplication);
}

}  // namespace platform
