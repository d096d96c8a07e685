/*
 * Checks which display object a tap at a stage point goes to. The search prefers what lies on top,
 * and shapes and bitmaps pass their tap to the nearest container, with the stage as the answer
 * when nothing else takes it. The cases build small trees from the fixture's helpers and then vary
 * visibility, the two mouse flags, hit areas, rotation, scale and scroll rectangles. Most compare
 * names through hitName, so sprites in one test need distinct names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace platform {
namespace {

// A stage of 400 x 400 with helpers to build sprites filled over a rectangle.
class HitTestTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 400);

    // The area is drawn in the sprite's own coordinates and its position stays at the origin, so
    // on an unmoved parent local and stage points are the same.
    static SpritePtr filledSprite(const std::string& name, Rectangle area, double alpha = 1) {
        auto sprite = std::make_shared<Sprite>();
        sprite->setName(name);
        sprite->graphics().beginFill(0x00FF00, alpha);
        sprite->graphics().drawRect(area.x, area.y, area.width, area.height);
        return sprite;
    }
    static SpritePtr emptySprite(const std::string& name) {
        auto sprite = std::make_shared<Sprite>();
        sprite->setName(name);
        return sprite;
    }
    static std::shared_ptr<Shape> shape(Rectangle area, double alpha = 1) {
        auto result = std::make_shared<Shape>();
        result->graphics().beginFill(0x0000FF, alpha);
        result->graphics().drawRect(area.x, area.y, area.width, area.height);
        return result;
    }
    // The stage is recognised by identity, not by name. The result is used without a null check,
    // as hitTest answers the stage when nothing is hit.
    std::string hitName(Point p) {
        DisplayObjectPtr hit = stage->hitTest(p);
        return hit.get() == stage.get() ? "stage" : hit->name();
    }
};

TEST_F(HitTestTest, NothingHitAnswersTheStage) {
    stage->addChild(filledSprite("button", {0, 0, 10, 10}));
    EXPECT_EQ(stage->hitTest({50, 50}), stage);
}

TEST_F(HitTestTest, TopmostObjectTakesTheTap) {
    stage->addChild(filledSprite("bottom", {0, 0, 100, 100}));
    stage->addChild(filledSprite("top", {50, 50, 100, 100}));
    // The squares overlap from 50 to 100, and the child added later lies on top there.
    EXPECT_EQ(hitName({75, 75}), "top");
    EXPECT_EQ(hitName({25, 25}), "bottom");
}

TEST_F(HitTestTest, InvisibleObjectsAndTheirChildrenLetTheTapThrough) {
    stage->addChild(filledSprite("below", {0, 0, 100, 100}));
    auto hidden = std::static_pointer_cast<Sprite>(stage->addChild(filledSprite("hidden", {0, 0, 100, 100})));
    hidden->addChild(filledSprite("inner", {0, 0, 100, 100}));
    // Hiding a container hides its subtree: "inner" is itself visible but must not take the tap
    // either.
    hidden->setVisible(false);
    EXPECT_EQ(hitName({10, 10}), "below");
}

TEST_F(HitTestTest, ContainerWithTapFlagOffLetsItsOwnContentThroughButNotItsChildren) {
    stage->addChild(filledSprite("below", {0, 0, 100, 100}));
    auto layer = std::static_pointer_cast<Sprite>(stage->addChild(filledSprite("layer", {0, 0, 100, 100})));
    // With the flag off the layer's own fill lets taps through, and so does the shape at (60, 60),
    // as a leaf could only give its tap to this layer. The button is a container with its own flag
    // and still answers.
    layer->setMouseEnabled(false);
    layer->addChild(filledSprite("button", {0, 0, 20, 20}));
    layer->addChild(shape({50, 50, 20, 20}));
    EXPECT_EQ(hitName({10, 10}), "button");
    EXPECT_EQ(hitName({30, 30}), "below");
    EXPECT_EQ(hitName({60, 60}), "below");
}

TEST_F(HitTestTest, LeavesGiveTheirTapToTheNearestContainer) {
    auto outer = std::static_pointer_cast<Sprite>(stage->addChild(emptySprite("outer")));
    auto inner = std::static_pointer_cast<Sprite>(outer->addChild(emptySprite("inner")));
    inner->addChild(shape({0, 0, 50, 50}));
    // addChild returns the child, so setX moves the bitmap, which then covers x 100..110.
    inner->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(10, 10)))->setX(100);
    EXPECT_EQ(hitName({10, 10}), "inner");
    EXPECT_EQ(hitName({105, 5}), "inner");
    EXPECT_EQ(hitName({75, 75}), "stage");
}

TEST_F(HitTestTest, LeafOfAContainerWithTapFlagOffFallsToObjectsBelow) {
    stage->addChild(filledSprite("below", {0, 0, 100, 100}));
    auto inert = std::static_pointer_cast<Sprite>(stage->addChild(emptySprite("inert")));
    // The shape's tap goes neither to this sprite nor up to the stage; the search continues with
    // the sibling below.
    inert->setMouseEnabled(false);
    inert->addChild(shape({0, 0, 100, 100}));
    EXPECT_EQ(hitName({10, 10}), "below");
}

TEST_F(HitTestTest, ShapesFilledAtAlphaZeroTakeTaps) {
    auto button = std::static_pointer_cast<Sprite>(stage->addChild(emptySprite("button")));
    // The shape is fully transparent, yet its extent still makes the button tappable.
    button->addChild(shape({0, 0, 40, 40}, 0));
    stage->addChild(filledSprite("clear", {100, 0, 40, 40}, 0));
    EXPECT_EQ(hitName({10, 10}), "button");
    EXPECT_EQ(hitName({110, 10}), "clear");
}

TEST_F(HitTestTest, ContainerWithoutTappableChildrenTakesTapsOnTheirContent) {
    auto group = std::static_pointer_cast<Sprite>(stage->addChild(emptySprite("group")));
    // Descendants at any depth now only lend their extent. The group has no fill of its own, but
    // the child at 0..20 and the grandchild at 50..70 both count for it, while the hidden child
    // adds nothing.
    group->setMouseChildren(false);
    auto child = std::static_pointer_cast<Sprite>(group->addChild(filledSprite("child", {0, 0, 20, 20})));
    child->addChild(filledSprite("grandchild", {50, 50, 20, 20}));
    auto hiddenChild = group->addChild(filledSprite("hiddenChild", {100, 100, 20, 20}));
    hiddenChild->setVisible(false);
    EXPECT_EQ(hitName({10, 10}), "group");
    EXPECT_EQ(hitName({60, 60}), "group");
    EXPECT_EQ(hitName({110, 110}), "stage");
    // With both flags off neither the group nor its descendants can take a tap, so it falls to the
    // stage.
    group->setMouseEnabled(false);
    EXPECT_EQ(hitName({10, 10}), "stage");
}

TEST_F(HitTestTest, HitAreaReplacesTheOwnersExtentAndNeverTakesTheTap) {
    auto owner = std::static_pointer_cast<Sprite>(stage->addChild(filledSprite("owner", {0, 0, 20, 20})));
    auto area = std::static_pointer_cast<Sprite>(stage->addChild(filledSprite("area", {100, 100, 50, 50})));
    // From here the owner's own fill no longer counts: (10, 10) lies in it and still misses, while
    // a tap on the area goes to the owner, not to the area.
    owner->setHitArea(area);
    EXPECT_EQ(hitName({10, 10}), "stage");
    EXPECT_EQ(hitName({120, 120}), "owner");
}

TEST_F(HitTestTest, HitAreaChildOfItsOwnerGivesTheTapToTheOwnerAlsoWhenInvisible) {
    auto owner = std::static_pointer_cast<Sprite>(stage->addChild(emptySprite("owner")));
    owner->setMouseChildren(false);
    owner->addChild(shape({0, 0, 10, 10}));
    auto area = std::static_pointer_cast<Sprite>(owner->addChild(filledSprite("area", {0, 0, 60, 60})));
    // An invisible hit area keeps its extent, so a button can have a larger target than it shows:
    // (50, 50) is outside the 10 by 10 shape but inside the area.
    area->setVisible(false);
    owner->setHitArea(area);
    EXPECT_EQ(hitName({50, 50}), "owner");
    // Letting children take taps again must not change the answer, although the area is itself a
    // child.
    owner->setMouseChildren(true);
    EXPECT_EQ(hitName({50, 50}), "owner");
    EXPECT_EQ(hitName({70, 70}), "stage");
}

TEST_F(HitTestTest, HitAreaCountsWhateverItsOwnTapFlags) {
    auto owner = std::static_pointer_cast<Sprite>(stage->addChild(emptySprite("owner")));
    auto area = std::static_pointer_cast<Sprite>(stage->addChild(filledSprite("area", {0, 0, 30, 30})));
    // Neither flag of the area matters to the owner; only its geometry is used.
    area->setMouseEnabled(false);
    area->setVisible(false);
    owner->setHitArea(area);
    EXPECT_EQ(hitName({10, 10}), "owner");
}

TEST_F(HitTestTest, OwnerInsideItsHitAreaTakesTapsOnTheWholeArea) {
    auto cell = std::static_pointer_cast<Sprite>(stage->addChild(filledSprite("cell", {0, 0, 100, 84}, 0)));
    cell->setButtonMode(true);
    auto item = std::static_pointer_cast<Sprite>(cell->addChild(filledSprite("item", {10, 10, 20, 20})));
    item->setMouseChildren(false);
    // The hit area is the item's own parent. The tap at (90, 80) is far outside the item's square
    // of 10..30 but inside the cell of 100 by 84, so the item takes it.
    item->setHitArea(cell);
    EXPECT_EQ(hitName({90, 80}), "item");
    EXPECT_EQ(hitName({15, 15}), "item");
    // The item holds its own container: break the ownership cycle.
    item->setHitArea(nullptr);
}

TEST_F(HitTestTest, InvisibleOwnerTakesNoTapThroughItsHitArea) {
    stage->addChild(filledSprite("below", {0, 0, 100, 100}));
    auto owner = std::static_pointer_cast<Sprite>(stage->addChild(emptySprite("owner")));
    owner->setHitArea(filledSprite("area", {0, 0, 100, 100}));
    owner->setVisible(false);
    EXPECT_EQ(hitName({10, 10}), "below");
}

TEST_F(HitTestTest, ChildrenStillTakeTapsOverAnOwnerWithTappableChildren) {
    auto owner = std::static_pointer_cast<Sprite>(stage->addChild(emptySprite("owner")));
    owner->addChild(filledSprite("part", {0, 0, 10, 10}));
    // The local variable keeps the area alive, since the owner does not. The area is never added
    // to the stage and works all the same.
    auto area = filledSprite("area", {0, 0, 100, 100});
    owner->setHitArea(area);
    // Both the part and the owner's area cover this point; the child wins, and the area serves
    // where no child is hit.
    EXPECT_EQ(hitName({5, 5}), "part");
    EXPECT_EQ(hitName({50, 50}), "owner");
}

TEST_F(HitTestTest, AHitAreaThatIsGoneCountsAsNone) {
    auto owner = std::static_pointer_cast<Sprite>(stage->addChild(filledSprite("owner", {0, 0, 10, 10})));
    // The sprite is a temporary and dies at the end of this statement, because setHitArea does not
    // keep it alive. The owner then falls back to its own 10 by 10 fill, so (50, 50) misses.
    owner->setHitArea(filledSprite("area", {0, 0, 100, 100}));
    EXPECT_EQ(owner->hitArea(), nullptr);
    EXPECT_EQ(hitName({5, 5}), "owner");
    EXPECT_EQ(hitName({50, 50}), "stage");
}

TEST_F(HitTestTest, AParentServingAsItsChildsHitAreaIsFreedWithTheTree) {
    std::weak_ptr<DisplayObject> cellAlive;
    {
        auto cell = std::static_pointer_cast<Sprite>(stage->addChild(filledSprite("cell", {0, 0, 100, 84})));
        auto item = std::static_pointer_cast<Sprite>(cell->addChild(filledSprite("item", {10, 10, 20, 20})));
        // The parent owns the item, so an owning reference back would form a cycle, and neither
        // would be freed.
        item->setHitArea(cell);
        EXPECT_EQ(hitName({50, 50}), "item");
        cellAlive = cell;
        // Drops the tree's reference; the local ones end with the scope, after which the weak
        // pointer must have expired.
        stage->removeChild(cell);
    }
    EXPECT_TRUE(cellAlive.expired());
}

TEST_F(HitTestTest, RotatedAndScaledParentsTransformThePoint) {
    auto parent = std::static_pointer_cast<Sprite>(stage->addChild(emptySprite("parent")));
    parent->setX(200);
    parent->setY(200);
    // With this turn and the scale of 2, a local point (x, y) lands on (200 - 2y, 200 + 2x). So
    // stage (190, 230) is local (15, 5), a hit, while (190, 245) is local (22.5, 5), past the
    // width of 20.
    parent->setRotation(90);
    parent->setScaleX(2);
    parent->setScaleY(2);
    parent->addChild(filledSprite("child", {0, 0, 20, 10}));
    // Local (0..20, 0..10) lands on stage x 180..200, y 200..240.
    EXPECT_EQ(hitName({190, 230}), "child");
    EXPECT_EQ(hitName({210, 210}), "stage");
    EXPECT_EQ(hitName({190, 245}), "stage");
}

TEST_F(HitTestTest, ScrollRectClipsAndShiftsTheContent) {
    auto window = std::static_pointer_cast<Sprite>(stage->addChild(emptySprite("window")));
    window->setX(100);
    // The rectangle's left edge, 50, is drawn at the sprite's x of 100, so local x is stage x
    // minus 50. Stage 115 is local 65, within "inside"; 105 is local 55, where nothing is filled.
    // The other child ends at local 40, left of the visible part.
    window->setScrollRect(Rectangle{50, 0, 50, 50});
    window->addChild(filledSprite("inside", {60, 0, 10, 10}));
    window->addChild(filledSprite("outside", {0, 0, 40, 40}));
    EXPECT_EQ(hitName({115, 5}), "inside");
    EXPECT_EQ(hitName({105, 5}), "stage");
    EXPECT_EQ(hitName({10, 5}), "stage");
}

TEST_F(HitTestTest, ScrollRectOfAHitAreaClipsIt) {
    auto owner = std::static_pointer_cast<Sprite>(stage->addChild(emptySprite("owner")));
    auto area = std::static_pointer_cast<Sprite>(stage->addChild(filledSprite("area", {0, 0, 100, 100})));
    // Only the first 20 by 20 of the area remain, so (30, 30) misses although the fill reaches
    // 100.
    area->setScrollRect(Rectangle{0, 0, 20, 20});
    owner->setHitArea(area);
    EXPECT_EQ(hitName({10, 10}), "owner");
    EXPECT_EQ(hitName({30, 30}), "stage");
}

TEST_F(HitTestTest, PolygonFillsHitByTheEvenOddRule) {
    auto star = std::static_pointer_cast<Sprite>(stage->addChild(emptySprite("triangle")));
    // The slanted edge is the line x + y = 100. The point (20, 20) lies on the inner side, and
    // (80, 80) beyond it, though still within the bounding box.
    star->graphics().drawPolygon({0, 0, 100, 0, 0, 100});
    EXPECT_EQ(hitName({20, 20}), "triangle");
    EXPECT_EQ(hitName({80, 80}), "stage");
}

}  // namespace
}  // namespace platform
