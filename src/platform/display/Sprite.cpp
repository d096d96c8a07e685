/*
 * Joins a sprite's own fills with its children's bounds and keeps both ends of the hit area link
 * in step.
 */
#include "platform/display/Sprite.h"

namespace platform {

Sprite::Sprite() : graphics_(this) {}

Sprite::~Sprite() { releaseHitArea(); }

void Sprite::setHitArea(const std::shared_ptr<Sprite>& hitArea) {
    releaseHitArea();
    hitArea_ = hitArea;
    if (hitArea) hitArea->hitAreaOwner_ = this;
}

void Sprite::releaseHitArea() {
    // If another sprite has since taken the same hit area, its claim is left alone.
    if (auto previous = hitArea_.lock(); previous && previous->hitAreaOwner_ == this) previous->hitAreaOwner_ = nullptr;
    hitArea_.reset();
}

Rectangle Sprite::localBounds() const { return graphics_.bounds().united(DisplayObjectContainer::localBounds()); }

bool Sprite::hitTestContent(Point local) const { return graphics_.hitTest(local); }

}  // namespace platform
