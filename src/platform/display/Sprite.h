#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

// A container with vector graphics of its own, a button flag and an
// optional hit area.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    // The button flag: the object behaves as a button (hand cursor on desktops).
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool on) { buttonMode_ = on; }

    // The hit area replaces this sprite's own extent for taps: a tap lands
    // on this sprite where it lands on the hit area's content, whatever the
    // hit area's own visibility and tap flags. The hit area object never
    // takes a tap itself, also when it is a child of this sprite.
    // Pass nullptr to remove it. The sprite does not own its hit area (it is
    // often the sprite's own parent): keep it in the display tree; a hit area
    // that is gone counts as none.
    void setHitArea(const std::shared_ptr<Sprite>& hitArea);
    std::shared_ptr<Sprite> hitArea() const { return hitArea_.lock(); }

    Rectangle localBounds() const override;
    bool hitTestContent(Point local) const override;

private:
    void releaseHitArea();

    Graphics graphics_;
    bool buttonMode_ = false;
    std::weak_ptr<Sprite> hitArea_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform
