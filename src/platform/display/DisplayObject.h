#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Tweenable.h"
#include "platform/display/BlendMode.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Filters.h"
#include "platform/display/Geometry.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

class DisplayObjectContainer;
class Sprite;
class Stage;

// A node of the display tree. Objects are held by std::shared_ptr: a
// container owns its children; parent and stage links are plain pointers
// that the tree keeps valid (a removed object has no parent).
//
// Tweenable properties: "x", "y", "scaleX", "scaleY", "rotation", "alpha",
// "width", "height"; subclasses may add more.
class DisplayObject : public EventDispatcher, public Tweenable, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x) { change(x_, x); }
    void setY(double y) { change(y_, y); }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double s) { change(scaleX_, s); }
    void setScaleY(double s) { change(scaleY_, s); }
    // Degrees, clockwise. Subclasses may remember the value they were given.
    virtual double rotation() const { return rotation_; }
    virtual void setRotation(double degrees) { change(rotation_, degrees); }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha) { changeShowing(alpha_, alpha); }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { changeShowing(visible_, visible); }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode) { change(blendMode_, mode); }

    // Drawn size: local bounds times scale. Setting one changes the scale.
    double width() const;
    double height() const;
    void setWidth(double width);
    void setHeight(double height);

    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList filters);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);

    // Clips drawing and hit testing to this rectangle of the object's own
    // coordinates, which is shown at the object's origin.
    const std::optional<Rectangle>& scrollRect() const { return scrollRect_; }
    void setScrollRect(std::optional<Rectangle> rect) { change(scrollRect_, rect); }

    // The change counter: a new value whenever anything this object shows
    // changes, its own properties and content or anything in its subtree
    // (children added, removed, reordered or changed). Values come from one
    // process-wide sequence, so equal versions of one object mean nothing
    // drawn has changed, and a stage's version tells whether a frame is due.
    // A change inside an object that is not drawn (hidden, or at alpha 0
    // without filters) stops at that object: its containers show nothing
    // new until it is shown again, which its own setter marks.
    uint64_t version() const { return version_; }
    // Gives this object and its ancestors up to the first one not drawn a
    // new version. Setters call it; subclasses call it when their own
    // content changes.
    void markChanged();
    // Whether the object's own visibility, alpha and filters let it be drawn
    // (its containers and leader aside).
    bool drawable() const { return visible_ && (alpha_ > 0 || !filters_.empty()); }

    // What a follower's showing takes from its leader (setLeader).
    enum class Lead {
        // Drawn only while the leader and the leader's containers below
        // their closest common ancestor are visible, its alpha times theirs:
        // a picture that belongs to another object but is drawn at a
        // different depth.
        WithContainers,
        // Drawn as far as the leader itself is shown, wherever it is (in
        // another tree, on a stage or not): not while it is invisible, and
        // with its alpha as a share of the leader's full alpha.
        WhileShown,
        // The rest of that share: drawn while the leader is invisible,
        // fading out as the leader fades in.
        WhileHidden,
    };
    // Ties this object's showing to its leader. A change of the leader's
    // visibility or alpha marks this object changed too, so that a frame
    // is drawn wherever the leader is.
    void setLeader(const std::shared_ptr<DisplayObject>& leader, Lead lead = Lead::WithContainers,
                   double leaderFullAlpha = 1);
    // The share of its alpha the object is drawn with because of its
    // leader: 1 without one; 0 when the leader is gone, or, leading with its
    // containers, hidden or no longer sharing an ancestor with this object.
    double leaderAlpha() const;

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage when the object is on it, else nullptr.
    Stage* stage() const;
    // Removes the object from its parent, if any.
    void removeFromParent();

    // The placement in the parent: position, scale and rotation.
    Matrix localMatrix() const;
    // Transform from this object's coordinates (those of its content and
    // children) into its parent's: localMatrix after the scroll
    // rectangle's shift.
    Matrix contentToParentMatrix() const;
    // Transform from this object's coordinates into the root of its tree
    // (the stage when on the stage), scroll shifts included.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // Bounds of the object (with its children) in the coordinates of
    // targetSpace; nullptr means the object's own parent.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Bounds of the object's own content and children, in its own coordinates.
    virtual Rectangle localBounds() const;

    // Whether the object's own content (not its children) covers the local
    // point: the image rectangle of a bitmap, the fills of a shape, the box
    // of a text field. Fills drawn at alpha 0 count.
    virtual bool hitTestContent(Point local) const;

    // When this object is another object's hit area, that owner.
    Sprite* hitAreaOwner() const { return hitAreaOwner_; }

    bool getNumber(std::string_view property, double& value) const override;
    bool setNumber(std::string_view property, double value) override;

    // Bubbling events travel from this object up the parent chain.
    bool dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;

    std::shared_ptr<DisplayObject> sharedFromThis() { return shared_from_this(); }

protected:
    // Sets a property and marks the change, unless the value stays the same.
    template <typename T>
    void change(T& property, const T& value) {
        if (property == value) return;
        property = value;
        markChanged();
    }
    // The same for what decides whether the object is drawn at all: a
    // change between two undrawn states reaches no container, any other
    // change does, whatever the object shows now.
    template <typename T>
    void changeShowing(T& property, const T& value) {
        if (property == value) return;
        const bool wasDrawable = drawable();
        property = value;
        markShowingChanged(wasDrawable || drawable());
    }
    void markShowingChanged(bool seen);

    friend class DisplayObjectContainer;
    friend class Sprite;
    friend class Stage;
    // Called by the tree when the object joins or leaves a stage; raises
    // ADDED_TO_STAGE / REMOVED_FROM_STAGE on this object and its subtree.
    virtual void setStageRecursive(Stage* stage);

private:
    // leaderAlpha() of a leader that leads with its containers.
    double alphaWithContainers(const DisplayObject& leader) const;

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    BlendMode blendMode_ = BlendMode::Normal;
    FilterList filters_;
    ColorTransform colorTransform_;
    std::optional<Rectangle> scrollRect_;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
    bool leavingStage_ = false;  // while REMOVED_FROM_STAGE runs
    Sprite* hitAreaOwner_ = nullptr;
    struct Leading {
        std::weak_ptr<const DisplayObject> leader;
        Lead lead;
        double leaderFullAlpha;
    };
    std::optional<Leading> leader_;
    // The objects whose leader this is, marked when its showing changes.
    std::vector<std::weak_ptr<DisplayObject>> followers_;
    uint64_t version_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace platform
