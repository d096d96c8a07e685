/*
 * Switches a sprite between shown and hidden, with or without a fade, and passes the change on to
 * its followers. changeEnabledState updates the flag first, then the look, then the followers;
 * setEnabledStartState bypasses this for set-up.
 */
#include "export/objects/InteractiveSprite.h"

#include "platform/display/Bitmap.h"
#include "util/Duration.h"
#include "util/Transition.h"

InteractiveSprite::InteractiveSprite() = default;

void InteractiveSprite::setEnabledStartState(bool value) {
    enabled_ = value;
    setVisible(value);
}

void InteractiveSprite::setStartAlpha(double alpha) {
    startAlpha_ = alpha;
    setAlpha(alpha);
}

void InteractiveSprite::setEnabled(bool value) { changeEnabledState(value, true); }

void InteractiveSprite::changeEnabledState(bool value, bool animated) {
    if (value != enabled_) {
        // Set before the followers are told: when two sprites list each other, the second finds
        // the first already changed and stops there.
        enabled_ = value;
        // Taps end as soon as hiding begins, not when the fade is over.
        setMouseEnabled(value && buttonMode());
        if (animated) {
            fade(value);
        } else {
            setAlpha(startAlpha_);
            setVisible(value);
        }
    }
    // Followers list each other; one already in the new state ends the spreading.
    const Followers followers = followers_.value_or(Followers{});
    // Runs even if this sprite already had the value, so a follower out of step is still brought
    // along. The loop uses a copy and stays valid if a follower's change alters the list.
    for (const auto& weakFollower : followers) {
        const InteractiveSpritePtr follower = weakFollower.lock();
        if (!follower || follower->enabled() == value) continue;
        if (animated) {
            follower->setEnabled(value);
        } else {
            follower->changeEnabledState(value, false);
        }
    }
}

void InteractiveSprite::fade(bool showing) {
    // A running fade (or any other tween of the sprite) ends first, at its end values.
    Transition::stop(this);
    setAlpha(showing ? 0 : startAlpha_);
    // Needed for hiding too, or the fade-out could not be seen.
    setVisible(true);
    auto self = std::static_pointer_cast<InteractiveSprite>(sharedFromThis());
    std::weak_ptr<InteractiveSprite> weakSelf = self;
    Transition::to(self, Duration::spriteFade(), {{"alpha", showing ? startAlpha_ : 0.0}}, [weakSelf] {
        // Reads the state at the end of the fade, not the one it began with.
        if (auto sprite = weakSelf.lock()) sprite->setVisible(sprite->enabled());
    });
}

void InteractiveSprite::setRotation(double degrees) {
    rememberedRotation_ = degrees;
    platform::Sprite::setRotation(degrees);
}

void InteractiveSprite::dispose() {
    for (const auto& child : children()) {
        auto* bitmap = dynamic_cast<platform::Bitmap*>(child.get());
        if (bitmap && bitmap->bitmapData()) bitmap->bitmapData()->dispose();
    }
    removeChildren();
    followers_.reset();
}
