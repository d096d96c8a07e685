#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

// The root of the shown tree: one stage unit is one screen pixel, origin at
// the top left. Backends and tests feed input through the inject calls;
// touch-downs are hit tested (see hitTest) and dispatched at what they hit.
class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height);
    ~Stage() override;

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Changes the size and raises RESIZE on the stage.
    void resize(int width, int height);

    // The object that a touch at the stage point lands on, by these rules:
    // - objects are tried from the top of the drawing order down;
    // - an invisible object, and everything in it, takes no tap;
    // - a hit area decides where its owner is hit, instead of the owner's
    //   own extent; the hit area object itself never takes the tap;
    // - a container whose tap flag is off takes no tap itself, but its
    //   children still may (mouseChildren);
    // - a container whose children don't take taps takes a tap on any of
    //   its children's content itself;
    // - leaves (bitmaps, shapes, text fields) give their tap to the nearest
    //   container above them, which takes it only when its tap flag is on;
    // - what takes no tap lets it through to the objects below;
    // - scroll rectangles clip.
    // Answers the stage itself when nothing else is hit.
    DisplayObjectPtr hitTest(Point stagePoint);

    // Input from the backend or a test.
    // A press: a TOUCH_DOWN at the object hit, bubbling to the stage.
    void injectTouchDown(Point stagePoint);
    // A right-button press: a SECONDARY_CLICK at the object hit.
    void injectSecondaryClick(Point stagePoint);
    // Pointer moves and releases are raised on the stage; moves also raise
    // POINTER_OVER/POINTER_OUT on the objects entered and left (hit tested
    // like a press; the stage itself gets none).
    void injectPointerMove(Point stagePoint);
    void injectPointerUp(Point stagePoint);
    // Where the last press, move or release was.
    Point pointerPosition() const { return pointer_; }
    // A key: dispatched on the stage, then on the application unless a
    // stage listener consumed it. Answers whether it was consumed.
    bool injectKeyDown(int keyCode);

    // Asks the backend to draw again as soon as possible (after a pointer
    // notification during a drag).
    void invalidate() { invalidated_ = true; }
    bool takeInvalidation() { bool was = invalidated_; invalidated_ = false; return was; }

private:
    int width_;
    int height_;
    Point pointer_;
    std::weak_ptr<DisplayObject> hovered_;
    bool invalidated_ = false;
};

}  // namespace platform
