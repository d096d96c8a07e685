#pragma once

#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object with ordered children: index 0 is drawn first (bottom).
// Adding a child that has a parent moves it. Index arguments out of range
// throw std::out_of_range.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // Whether the object itself takes taps (its tap flag). A container that
    // does not still lets its children take them when mouseChildren is on.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }
    // Whether children take taps themselves; when off, a tap on any child's
    // content goes to this container.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool enabled) { mouseChildren_ = enabled; }

    // Raise ADDED (bubbling) on the child, then ADDED_TO_STAGE on its subtree
    // when this container is on the stage. Answer the child.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    // Removing an object that is not a child is ignored.
    void removeChild(const DisplayObjectPtr& child);
    void removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    int numChildren() const { return static_cast<int>(children_.size()); }
    const DisplayObjectPtr& getChildAt(int index) const;
    // -1 when the object is not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    DisplayObjectPtr getChildByName(const std::string& name) const;
    // Whether the object is this container or lies anywhere below it.
    bool contains(const DisplayObject* object) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    Rectangle localBounds() const override;

protected:
    void setStageRecursive(Stage* stage) override;

private:
    std::vector<DisplayObjectPtr> children_;
    bool mouseEnabled_ = true;
    bool mouseChildren_ = true;
};

}  // namespace platform
