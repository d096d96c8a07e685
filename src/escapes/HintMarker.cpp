/*
 * Keeps a marker centred over a target, placing it on creation and again at each setEnabled call.
 * The target is held weakly, so the marker does not keep it alive.
 */
#include "escapes/HintMarker.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

std::shared_ptr<HintMarker> HintMarker::create(const platform::DisplayObjectPtr& target) {
    auto marker = std::make_shared<HintMarker>(Passkey{}, target);
    marker->syncHintMarkerPosition();
    return marker;
}

HintMarker::HintMarker(Passkey, const platform::DisplayObjectPtr& target) : target_(target) {
    setEnabledStartState(false);
    setMouseEnabled(false);
    setMouseChildren(false);
    setName("#marker");
}

void HintMarker::setEnabled(bool value) {
    InteractiveSprite::setEnabled(value);
    syncHintMarkerPosition();
}

void HintMarker::syncHintMarkerPosition() {
    platform::DisplayObjectPtr pointedAt = target_.lock();
    // With the target gone, the marker stays where it last was.
    if (!pointedAt) return;
    if (auto* sprite = dynamic_cast<platform::Sprite*>(pointedAt.get()); sprite && sprite->hitArea()) {
        pointedAt = sprite->hitArea();
    }
    // An x of 100 and a width of 40 give 120. The sum is in the parent's coordinates, which is why
    // the marker joins that same parent below.
    setX(pointedAt->x() + pointedAt->width() / 2);
    setY(pointedAt->y() + pointedAt->height() / 2);
    if (platform::DisplayObjectContainer* parent = pointedAt->parent()) {
        parent->addChild(sharedFromThis());
    } else {
        removeFromParent();
    }
}
