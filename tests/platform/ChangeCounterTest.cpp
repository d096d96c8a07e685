/*
 * Builds small display trees, makes one change to each and compares version numbers read before
 * and after it. The tests pin down the path of a change: it gives the touched object a new
 * version, climbs through its parents and reaches the stage only if it can alter what is shown.
 * Tables of lambdas hold the cases, and each case runs on a fresh tree so that no earlier change
 * leaks in. Image data takes the same path through the bitmaps that show it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace platform {
namespace {

// A stage holding a sprite that holds a shape, a bitmap and a text field.
struct Tree {
    Stage stage{100, 100};
    SpritePtr sprite = std::make_shared<Sprite>();
    std::shared_ptr<Shape> shape = std::make_shared<Shape>();
    std::shared_ptr<BitmapData> image = std::make_shared<BitmapData>(4, 4);
    // Members are initialised in the order they are declared, so the image has to stand above the
    // bitmap that takes it.
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(image);
    std::shared_ptr<TextField> text = std::make_shared<TextField>();

    Tree() {
        // The order of adding fixes the indices that the cases rely on: shape 0, bitmap 1, text 2.
        // Moving the shape to 2 is thus a real reordering, while setting it to 0 changes nothing.
        stage.addChild(sprite);
        sprite->addChild(shape);
        sprite->addChild(bitmap);
        sprite->addChild(text);
        // Gives the text a known start value, so that writing "a" again is no change and writing
        // "b" is one.
        text->setText("a");
    }
};

struct ChangeCase {
    std::string name;
    std::function<void(Tree&)> change;
    bool shows;  // whether the stage's version must change
};

TEST(ChangeCounterTest, EveryChangeOfWhatIsShownReachesTheStageAndNothingElseDoes) {
    const std::vector<ChangeCase> cases = {
        {"move", [](Tree& t) { t.shape->setX(3); }, true},
        {"fade", [](Tree& t) { t.bitmap->setAlpha(0.5); }, true},
        {"hide", [](Tree& t) { t.sprite->setVisible(false); }, true},
        {"tweened property", [](Tree& t) { t.shape->setNumber("rotation", 10); }, true},
        {"filters", [](Tree& t) { t.sprite->setFilters({std::make_shared<GlowFilter>()}); }, true},
        {"fill drawn", [](Tree& t) { t.shape->graphics().drawRect(0, 0, 1, 1); }, true},
        {"pixels written", [](Tree& t) { t.image->setPixel32(1, 1, 0xFFFFFFFF); }, true},
        {"other image", [](Tree& t) { t.bitmap->setBitmapData(std::make_shared<BitmapData>(2, 2)); }, true},
        {"text", [](Tree& t) { t.text->setText("b"); }, true},
        {"child added", [](Tree& t) { t.sprite->addChild(std::make_shared<Shape>()); }, true},
        {"child removed", [](Tree& t) { t.sprite->removeChild(t.shape); }, true},
        {"children reordered", [](Tree& t) { t.sprite->setChildIndex(t.shape.get(), 2); }, true},
        {"stage resized", [](Tree& t) { t.stage.resize(50, 60); }, true},
        {"same position", [](Tree& t) { t.shape->setX(0); }, false},
        {"same text", [](Tree& t) { t.text->setText("a"); }, false},
        {"same child index", [](Tree& t) { t.sprite->setChildIndex(t.shape.get(), 0); }, false},
        {"name", [](Tree& t) { t.shape->setName("renamed"); }, false},
        {"pixels of a copy written", [](Tree& t) { t.image->clone()->setPixel32(1, 1, 0xFFFFFFFF); }, false},
    };
    for (const ChangeCase& c : cases) {
        Tree tree;
        // Read after the tree is built, because building it adds children and sets text, which are
        // changes too.
        const uint64_t before = tree.stage.version();
        c.change(tree);
        // Comparing the two flags makes a case fail both when a visible change is missed and when
        // a needless one is reported.
        EXPECT_EQ(tree.stage.version() != before, c.shows) << c.name;
    }
}

struct UnseenCase {
    std::string name;
    // Runs before the first version is read, so whatever it does to the stage's version does not
    // count.
    std::function<void(Tree&)> setUp;
    std::function<void(Tree&)> change;
    bool shows;
};

TEST(ChangeCounterTest, AChangeThatNobodyCanSeeLeavesTheStageAloneAndShowingItDoesNot) {
    const auto hideSprite = [](Tree& t) { t.sprite->setVisible(false); };
    const auto clearSprite = [](Tree& t) { t.sprite->setAlpha(0); };
    const std::vector<UnseenCase> cases = {
        {"child of a hidden container moved", hideSprite, [](Tree& t) { t.shape->setX(3); }, false},
        {"text in a hidden container", hideSprite, [](Tree& t) { t.text->setText("b"); }, false},
        {"pulse in a container at alpha 0", clearSprite, [](Tree& t) { t.text->setAlpha(0.3); }, false},
        {"hidden object faded", [](Tree& t) { t.bitmap->setVisible(false); },
         [](Tree& t) { t.bitmap->setAlpha(0.4); }, false},
        {"object at alpha 0 hidden", [](Tree& t) { t.bitmap->setAlpha(0); },
         [](Tree& t) { t.bitmap->setVisible(false); }, false},
        {"hidden container shown", hideSprite, [](Tree& t) { t.sprite->setVisible(true); }, true},
        {"container at alpha 0 faded in", clearSprite, [](Tree& t) { t.sprite->setAlpha(0.5); }, true},
        {"shown object faded out", [](Tree&) {}, [](Tree& t) { t.sprite->setAlpha(0); }, true},
        {"filtered object at alpha 0 moved",
         [](Tree& t) {
             // With a filter on the sprite, alpha 0 no longer holds changes back: the shape's move
             // below must reach the stage, unlike the moves in the unfiltered cases above.
             t.sprite->setAlpha(0);
             t.sprite->setFilters({std::make_shared<GlowFilter>()});
         },
         [](Tree& t) { t.shape->setX(3); }, true},
    };
    for (const UnseenCase& c : cases) {
        Tree tree;
        c.setUp(tree);
        const uint64_t before = tree.stage.version();
        c.change(tree);
        EXPECT_EQ(tree.stage.version() != before, c.shows) << c.name;
    }
}

TEST(ChangeCounterTest, AnUnseenChangeStillGivesTheChangedObjectsANewVersionAndShowsWhenShown) {
    Tree tree;
    tree.sprite->setVisible(false);
    // Taken after the sprite is hidden, so only the shape's move can account for the new versions.
    const uint64_t shapeBefore = tree.shape->version(), spriteBefore = tree.sprite->version();
    tree.shape->setX(3);
    EXPECT_NE(tree.shape->version(), shapeBefore);
    EXPECT_NE(tree.sprite->version(), spriteBefore);
    // Taken after the move, so the difference found below comes from showing the sprite and not
    // from a late report of the move.
    const uint64_t stageBefore = tree.stage.version();
    tree.sprite->setVisible(true);
    EXPECT_NE(tree.stage.version(), stageBefore);
}

TEST(ChangeCounterTest, AChangeLeavesSiblingsAndObjectsOffTheStageAlone) {
    Tree tree;
    auto detached = std::make_shared<Sprite>();
    const uint64_t bitmapBefore = tree.bitmap->version();
    const uint64_t stageBefore = tree.stage.version();
    tree.shape->setY(5);
    EXPECT_EQ(tree.bitmap->version(), bitmapBefore);
    // Compares numbers of two different objects: the sprite's version after the move must be
    // greater than the stage's version before it, so separate counters that each start from zero
    // would not do.
    EXPECT_GT(tree.sprite->version(), stageBefore);
    const uint64_t stageAfter = tree.stage.version();
    // This sprite was never added to a parent, so its change has no path to the stage.
    detached->setX(1);
    EXPECT_EQ(tree.stage.version(), stageAfter);
}

TEST(ChangeCounterTest, AnImageSharedByTwoBitmapsMarksBoth) {
    Tree tree;
    auto second = std::make_shared<Bitmap>(tree.image);
    tree.stage.addChild(second);
    // Both versions are read after the second bitmap joins the stage, since joining is itself a
    // change.
    const uint64_t firstBefore = tree.bitmap->version(), secondBefore = second->version();
    tree.image->fillRect({0, 0, 2, 2}, 0xFF00FF00);
    EXPECT_NE(tree.bitmap->version(), firstBefore);
    EXPECT_NE(second->version(), secondBefore);
    // A bitmap that shows another image no longer hears of this one.
    second->setBitmapData(nullptr);
    // Read after the image is dropped, because dropping it may give the bitmap a new version of
    // its own.
    const uint64_t detachedVersion = second->version();
    tree.image->fillRect({0, 0, 2, 2}, 0xFF0000FF);
    EXPECT_EQ(second->version(), detachedVersion);
}

}  // namespace
}  // namespace platform
