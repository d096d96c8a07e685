/*
 * Calls the static builders of ExporterSupport the way a generated document does and reads back
 * the display objects they return. A builder puts its new sprite into the parent passed in, and
 * what is drawn hangs below that sprite as a child named "bitmap", which the content helper
 * fetches. Two fake packages stand in for asset bundles and log the ids requested from them, so a
 * test sees both what was drawn and what was asked for. The group picture tests render a small
 * document to pixels and probe it with hit tests, because the tie between a group and a picture
 * lying on another sprite shows only there.
 */
#include "export/ExporterSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/FixtureItems.h"
#include "platform/Snapshot.h"
#include "platform/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// Hands out pictures of a fixed size and remembers what was asked for.
class FakePackage : public IPackage {
public:
    // Makes new bitmap data for each request, opaque green at 40 by 30, so disposing one picture
    // leaves the others intact.
    std::shared_ptr<platform::Bitmap> createBitmap(const AssetId& assetId) override {
        requested.push_back(assetId);
        return std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(40, 30, true, 0xFF00FF00));
    }
    void dispose() override {}
    void load(const std::string&) override {}

    // Filled in call order. AssetId is a variant, so a test takes the string out with std::get,
    // which throws if the id holds another kind.
    std::vector<AssetId> requested;
};

class ExporterSupportTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so a test starts with an empty parent, and
    // children pile up in it only within that test.
    std::shared_ptr<platform::Sprite> parent_ = std::make_shared<platform::Sprite>();
    std::shared_ptr<FakePackage> package_ = std::make_shared<FakePackage>();
};

// Finds the drawn part by its child name. The callers cast the result, and the kind of object it
// turns out to be tells a picture from a text field.
platform::DisplayObjectPtr content(const InteractiveSprite& sprite) { return sprite.getChildByName("bitmap"); }

}  // namespace

TEST_F(ExporterSupportTest, AnImageSpriteStandsAtItsPivotWithItsPictureAtXY) {
    auto sprite = ExporterSupport::addSpriteFromBundle("Doc", 3, package_, *parent_, "lever", "Doc_lever", "normal",
                                                       100, 50, 62, 62, 1, true, true, false);
    // Position plus pivot gives the sprite's own place: 100 + 62 = 162 and 50 + 62 = 112. The
    // picture is shifted back by the pivot inside the sprite, so seen from the parent it starts at
    // (100, 50) again.
    EXPECT_DOUBLE_EQ(sprite->x(), 162);
    EXPECT_DOUBLE_EQ(sprite->y(), 112);
    auto picture = std::dynamic_pointer_cast<platform::Bitmap>(content(*sprite));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->smoothing());
    const platform::Rectangle bounds = picture->getBounds(parent_.get());
    EXPECT_DOUBLE_EQ(bounds.x, 100);
    EXPECT_DOUBLE_EQ(bounds.y, 50);
    // One request, made with the asset id and not with the sprite name "lever".
    ASSERT_EQ(package_->requested.size(), 1u);
    EXPECT_EQ(std::get<std::string>(package_->requested[0]), "Doc_lever");
}

TEST_F(ExporterSupportTest, TheCommonSetUpTakesTheLayoutValues) {
    // Visible and interactive appear in all four combinations and correct is the opposite of
    // visible, so a builder that swapped two of the flags would fail in at least one row.
    const struct {
        bool visible, interactive, correct;
    } cases[] = {{true, true, false}, {false, false, true}, {true, false, false}, {false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.visible << c.interactive << c.correct);
        auto sprite = ExporterSupport::addSpriteFromBundle("Doc", 7, package_, *parent_, "lamp", "Doc_lamp", "add", 0,
                                                           0, 0, 0, 0.4, c.visible, c.interactive, c.correct);
        EXPECT_EQ(sprite->documentName, "Doc");
        EXPECT_EQ(sprite->index, 7);
        EXPECT_EQ(sprite->name(), "lamp");
        // The start alpha is also the current alpha in the hidden rows: a sprite that starts
        // hidden is kept off the screen by visible, not by alpha.
        EXPECT_DOUBLE_EQ(sprite->startAlpha(), 0.4);
        EXPECT_DOUBLE_EQ(sprite->alpha(), 0.4);
        EXPECT_EQ(sprite->enabled(), c.visible);
        EXPECT_EQ(sprite->visible(), c.visible);
        EXPECT_EQ(sprite->blendMode(), platform::BlendMode::Add);
        // With mouseChildren off, a tap on the picture counts as a tap on the sprite itself.
        EXPECT_FALSE(sprite->mouseChildren());
        EXPECT_EQ(sprite->mouseEnabled(), c.interactive);
        EXPECT_EQ(sprite->buttonMode(), c.interactive);
        EXPECT_EQ(sprite->isCorrect, c.correct);
        EXPECT_FALSE(sprite->isDummy);
        // The sprites of the earlier rows are still in the parent, so the new one has to be the
        // last child, which is the topmost.
        EXPECT_EQ(parent_->getChildAt(parent_->numChildren() - 1), sprite);
    }
}

TEST_F(ExporterSupportTest, AQuadIsATransparentRectangleDrawnFromMinusThePivot) {
    auto quad = ExporterSupport::addQuad("Doc", 0, *parent_, "door_area", 10, 20, 30, 40, 5, 6, false, true, false);
    // Unlike a sprite from a bundle, a quad stands exactly at the given x and y. The pivot (5, 6)
    // moves only the drawn rectangle, which starts at (-5, -6) and keeps its full 30 by 40.
    EXPECT_DOUBLE_EQ(quad->x(), 10);
    EXPECT_DOUBLE_EQ(quad->y(), 20);
    EXPECT_DOUBLE_EQ(quad->startAlpha(), 1);
    ASSERT_EQ(quad->graphics().fills().size(), 1u);
    // The transparency lies in the fill, whose alpha is 0, while the sprite's start alpha stays 1.
    // The shape is still recorded in the graphics and so has bounds.
    const auto& fill = quad->graphics().fills()[0];
    EXPECT_EQ(fill.color, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(fill.alpha, 0);
    const platform::Rectangle bounds = quad->graphics().bounds();
    EXPECT_DOUBLE_EQ(bounds.x, -5);
    EXPECT_DOUBLE_EQ(bounds.y, -6);
    EXPECT_DOUBLE_EQ(bounds.width, 30);
    EXPECT_DOUBLE_EQ(bounds.height, 40);
}

TEST_F(ExporterSupportTest, APolygonsPointsAreMovedByMinusThePivot) {
    auto polygon =
        ExporterSupport::addPolygon("Doc", 0, *parent_, "shape", 5, 5, {0, 0, 10, 0, 10, 10}, 2, 3, true, true, false);
    const auto& points = polygon->graphics().fills().at(0).points;
    ASSERT_EQ(points.size(), 3u);
    // The flat list is read as x, y pairs. The second pair is (10, 0), and less the pivot (2, 3)
    // that makes (8, -3).
    EXPECT_DOUBLE_EQ(points[1].x, 8);
    EXPECT_DOUBLE_EQ(points[1].y, -3);
}

TEST_F(ExporterSupportTest, AHiddenDummyHidesItsChildrenAndStillTakesTaps) {
    auto dummy = ExporterSupport::addDummy("Doc", 0, *parent_, "lock", false, 15, 25, true);
    ExporterSupport::addSpriteFromBundle("Doc", 1, package_, *dummy, "lock_s1", "Doc_lock_s1", "normal", 0, 0, 0, 0, 1,
                                         true, true, false);
    // The child was added with its own visible flag set, so it is the group's flag alone that
    // hides it. The mouse flags do not depend on being shown, and mouseChildren stays on, in
    // contrast to a picture sprite, so that members can take taps themselves.
    EXPECT_FALSE(dummy->visible());
    EXPECT_TRUE(dummy->mouseEnabled());
    EXPECT_TRUE(dummy->buttonMode());
    EXPECT_TRUE(dummy->mouseChildren());
    EXPECT_TRUE(dummy->isDummy);
    EXPECT_FALSE(dummy->isCorrect);
    EXPECT_DOUBLE_EQ(dummy->x(), 15);
    EXPECT_EQ(dummy->numChildren(), 1);
}

TEST_F(ExporterSupportTest, AnEmbeddedPictureIsMaskedCopiedOrEmpty) {
    auto color = std::make_shared<const platform::BitmapData>(2, 1, true, 0xFF112233);
    auto mask = std::make_shared<platform::BitmapData>(2, 1, true, 0xFFFFFFFF);
    // Blackens the left pixel only. Both mask pixels are fully opaque, so the two differ in colour
    // and not in alpha.
    mask->setPixel32(0, 0, 0xFF000000);
    auto pictureOf = [&](std::shared_ptr<const platform::BitmapData> c, std::shared_ptr<const platform::BitmapData> m) {
        // Returns the data behind the sprite's bitmap. The cast result is used directly, so a
        // bitmap child has to exist even when there is no picture to show.
        auto sprite = ExporterSupport::addSprite("Doc", 0, *parent_, "icon", c, m, "normal", 0, 0, 0, 0, 1, true,
                                                 false, false);
        return std::dynamic_pointer_cast<platform::Bitmap>(content(*sprite))->bitmapData();
    };
    const auto masked = pictureOf(color, mask);
    // The brightness of the mask becomes the alpha of the picture: black at (0, 0) gives 00 and
    // keeps the colour 112233, white at (1, 0) gives FF.
    EXPECT_EQ(masked->getPixel32(0, 0), 0x00112233u);
    EXPECT_EQ(masked->getPixel32(1, 0), 0xFF112233u);
    const auto copy = pictureOf(color, nullptr);
    // Compares pointers, not pixels. The sprite has to own a separate copy, so that disposing its
    // picture leaves the source usable.
    EXPECT_NE(copy, color);
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFF112233u);
    // A mask without a colour picture is shown as a picture itself, here with its white right
    // pixel. With neither, the bitmap is there but has no data.
    EXPECT_EQ(pictureOf(nullptr, mask)->getPixel32(1, 0), 0xFFFFFFFFu);
    EXPECT_FALSE(pictureOf(nullptr, nullptr));
}

TEST_F(ExporterSupportTest, ATextRedrawsOnlyWhenItChanges) {
    int draws = 0;
    std::string drawn;
    // Counts its calls and places its shape at x = 4, so that the test can see whether the text
    // moves a drawing by the pivot or overwrites the position the renderer chose.
    ExporterSupport::registerFont("counting", [&](const std::string& text, double, double) {
        ++draws;
        drawn = text;
        auto shape = std::make_shared<platform::Sprite>();
        shape->setX(4);
        return shape;
    });
    auto empty = ExporterSupport::addText("Doc", 0, *parent_, "caption", "", "counting", 0, 0, 100, 20, 0, 0,
                                          "normal", 1, true, false, false);
    // An empty text does not reach the renderer at all, and the text object stays without a child.
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(empty->numChildren(), 0);
    auto text = ExporterSupport::addText("Doc", 1, *parent_, "title", "mPlay", "counting", 0, 0, 100, 20, 3, 2,
                                         "normal", 1, true, false, false);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(drawn, "mPlay");
    text->setText("mPlay");
    EXPECT_EQ(draws, 1);
    text->setText("mBack");
    EXPECT_EQ(draws, 2);
    // The second drawing replaces the first, so one child is left. The pivot (3, 2) is taken off
    // the renderer's own position: 4 - 3 = 1 across and 0 - 2 = -2 down.
    ASSERT_EQ(text->numChildren(), 1);
    EXPECT_DOUBLE_EQ(content(*text)->x(), 4 - 3);
    EXPECT_DOUBLE_EQ(content(*text)->y(), -2);
}

TEST_F(ExporterSupportTest, AFontWithoutARendererDrawsMagentaInAWhiteBorderUntilOneIsRegistered) {
    auto text = ExporterSupport::addText("Doc", 0, *parent_, "title", "mPlay", "lateFont", 0, 0, 120, 30, 0, 0,
                                         "normal", 1, true, false, false);
    auto field = std::dynamic_pointer_cast<platform::TextField>(content(*text));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "mPlay");
    EXPECT_EQ(field->format().color, 0xDF008Bu);
    EXPECT_TRUE(field->border());
    EXPECT_EQ(field->borderColor(), 0xFFFFFFu);
    EXPECT_FALSE(field->selectable());
    EXPECT_DOUBLE_EQ(field->boxWidth(), 120);
    ExporterSupport::registerFont("lateFont", [](const std::string&, double, double) {
        return std::make_shared<platform::Sprite>();
    });
    // The renderer is looked up at each drawing, so the text created earlier picks up the new one.
    // The text must differ from "mPlay", since writing the same text would not draw again.
    text->setText("mBack");
    EXPECT_FALSE(std::dynamic_pointer_cast<platform::TextField>(content(*text)));
}

TEST(ExporterSupportPulseTest, SinPulsesBetweenMinAndMaxAndOtherEasesGiveZero) {
    // A sine of 0 puts the pulse in the middle of its range, 0.25 between 0 and 0.5. The next
    // value agrees with 0.4 + 0.4 * sin(200) in radians, which is 0.4 - 0.4 * 0.8733 = 0.0507.
    EXPECT_DOUBLE_EQ(ExporterSupport::pulseAnimation("sin", 0, 0, 0.5, 2, 0), 0.25);
    EXPECT_NEAR(ExporterSupport::pulseAnimation("sin", 0, 0, 0.8, 2, 200), 0.0507, 1e-4);
    std::vector<std::string> traces;
    // The sink refers to the local vector, so it is taken off again before the vector goes out of
    // scope.
    platform::setTraceSink([&](const std::string& line) { traces.push_back(line); });
    EXPECT_DOUBLE_EQ(ExporterSupport::pulseAnimation("cos", 1, 0, 1, 2, 0), 0);
    platform::setTraceSink({});
    EXPECT_EQ(traces, std::vector<std::string>{"animation ease not found : cos"});
}

TEST(ExporterSupportDisposeTest, DisposingADocumentReleasesItsPicturesAndRemovesItsChildren) {
    // Declared first, so it is there before the document is built and is destroyed after it.
    platform::headless::HeadlessPlatform headless;
    auto package = std::make_shared<FakePackage>();
    auto document = std::make_shared<FixtureItems>(package);
    // Fetched before the dispose call, while the bitmap is still in the tree. Holding the shared
    // pointer keeps the data alive, so isDisposed proves an explicit release and not mere
    // destruction.
    auto picture = std::dynamic_pointer_cast<platform::Bitmap>(content(*document->key))->bitmapData();
    ExporterSupport::dispose(*document);
    EXPECT_EQ(document->numChildren(), 0);
    EXPECT_TRUE(picture->isDisposed());
}

namespace {

// The two colours differ in every colour channel, so a half-and-half blend equals neither of them;
// the fading check depends on that.
constexpr uint32_t SCENE = 0xFF2040A0;
constexpr uint32_t CRATE = 0xFFC02020;

// Holds an opaque scene and the picture of the crate group, nothing else.
class ScenePackage : public IPackage {
public:
    // Logs the id before looking whether it is held, so an unwanted request shows in the log too.
    // An id that is not held gives a bitmap without data.
    std::shared_ptr<platform::Bitmap> createBitmap(const AssetId& assetId) override {
        requested.push_back(std::get<std::string>(assetId));
        const bool scene = std::get<std::string>(assetId) == "Doc_background";
        return std::make_shared<platform::Bitmap>(
            holds(assetId) ? std::make_shared<platform::BitmapData>(scene ? 80 : 20, scene ? 60 : 16, true,
                                                                     scene ? SCENE : CRATE)
                           : nullptr);
    }
    // get_if gives null for an id that is not a string, so such an id counts as not held and
    // nothing is thrown.
    bool holds(const AssetId& assetId) const override {
        const auto* id = std::get_if<std::string>(&assetId);
        return id && (*id == "Doc_background" || *id == "Doc_crate");
    }
    void dispose() override {}
    void load(const std::string&) override {}

    std::vector<std::string> requested;
};

// A background, the crate's hit area and the crate group on a stage, laid out as a generated
// document lays them out, with the crate's picture on the background (at 15, 15) when asked.
struct Hotspot {
    // The order of the calls is the layer order: background, hit area, group. The hit area covers
    // (20, 20) to (30, 26), while the 20 by 16 picture covers (15, 15) to (35, 31), which leaves a
    // rim of picture outside the hit area for the tests to probe.
    Hotspot(const std::shared_ptr<IPackage>& package, bool pictured) {
        background = ExporterSupport::addSpriteFromBundle("Doc", 0, package, *document, "background", "Doc_background",
                                                           "normal", 0, 0, 0, 0, 1, true, false, false);
        area = ExporterSupport::addQuad("Doc", 1, *document, "crate_area", 20, 20, 10, 6, 0, 0, false, true, false);
        crate = ExporterSupport::addDummy("Doc", 2, *document, "crate");
        crate->setHitArea(area);
        // The picture becomes a child of the background, yet the group is passed along because its
        // state and alpha decide how the picture is drawn.
        if (pictured) ExporterSupport::addGroupPicture(*background, crate, package, "Doc_crate", 15, 15);
        stage.addChild(document);
    }

    // Renders the document anew for each question, so the answer reflects the state at that
    // moment.
    uint32_t pixel(int x, int y) const { return platform::renderToBitmapData(*document, 80, 60)->getPixel32(x, y); }
    std::string hitAt(double x, double y) {
        // A miss is reported as the stage itself, so it is told apart by address before a name is
        // read.
        const platform::DisplayObjectPtr hit = stage.hitTest({x, y});
        return hit.get() == &stage ? "nothing" : hit->name();
    }

    platform::Stage stage{80, 60};
    std::shared_ptr<platform::Sprite> document = std::make_shared<platform::Sprite>();
    InteractiveSpritePtr background, area, crate;
};

}  // namespace

TEST(ExporterSupportGroupPictureTest, AGroupsPictureLiesOnTheBackgroundAndShowsOnlyWhileTheGroupIsShown) {
    Hotspot hotspot(std::make_shared<ScenePackage>(), true);
    // Child 0 is the background's own bitmap and child 1 the group's picture above it.
    ASSERT_EQ(hotspot.background->numChildren(), 2);
    const platform::DisplayObjectPtr picture = hotspot.background->getChildAt(1);
    EXPECT_DOUBLE_EQ(picture->x(), 15);
    EXPECT_DOUBLE_EQ(picture->y(), 15);
    // (25, 22) lies within the picture and (60, 40) well outside it.
    EXPECT_EQ(hotspot.pixel(25, 22), CRATE);
    EXPECT_EQ(hotspot.pixel(60, 40), SCENE);

    // The second argument turns the animation off, so the pixel can be read at once without moving
    // a clock.
    hotspot.crate->changeEnabledState(false, false);
    EXPECT_EQ(hotspot.pixel(25, 22), SCENE) << "a hidden group draws nothing";
    hotspot.crate->changeEnabledState(true, false);
    EXPECT_EQ(hotspot.pixel(25, 22), CRATE);
    // The group stays enabled here; only its alpha changes, and the pixel becomes a mix of both
    // colours.
    hotspot.crate->setAlpha(0.5);
    EXPECT_NE(hotspot.pixel(25, 22), CRATE) << "the picture fades with its group";
    EXPECT_NE(hotspot.pixel(25, 22), SCENE);
    hotspot.crate->setAlpha(0);
    EXPECT_EQ(hotspot.pixel(25, 22), SCENE);
}

TEST(ExporterSupportGroupPictureTest, APictureTakesNoTapsAndChangesNoHitTest) {
    const auto package = std::make_shared<ScenePackage>();
    Hotspot bare(package, false);
    Hotspot pictured(package, true);
    // The two scenes differ only in the picture and must answer alike at 40 * 30 = 1200 points,
    // with the group shown and hidden. Adding 0.5 probes the middle of a pixel and keeps clear of
    // edges.
    for (bool shown : {true, false}) {
        bare.crate->changeEnabledState(shown, false);
        pictured.crate->changeEnabledState(shown, false);
        for (int y = 0; y < 60; y += 2) {
            for (int x = 0; x < 80; x += 2) {
                ASSERT_EQ(pictured.hitAt(x + 0.5, y + 0.5), bare.hitAt(x + 0.5, y + 0.5)) << x << "," << y;
            }
        }
    }
    // The last pass of the loop left the crate hidden.
    pictured.crate->changeEnabledState(true, false);
    EXPECT_EQ(pictured.hitAt(25, 23), "crate");
    // (17, 17) is on the picture but left of and above the hit area, which starts at 20. The
    // background below does not answer either, as it was added as not interactive.
    EXPECT_EQ(pictured.hitAt(17, 17), "nothing") << "the picture outside the hit area";
}

TEST(ExporterSupportGroupPictureTest, APackageThatDoesNotHoldThePictureIsNotAskedForIt) {
    const auto package = std::make_shared<ScenePackage>();
    Hotspot hotspot(package, false);
    // Neither an id the package does not hold nor a null package may add a child. The log still
    // has only the background's request from the constructor, so holds is consulted before
    // createBitmap.
    ExporterSupport::addGroupPicture(*hotspot.background, hotspot.crate, package, "Doc_other", 15, 15);
    ExporterSupport::addGroupPicture(*hotspot.background, hotspot.crate, nullptr, "Doc_crate", 15, 15);
    EXPECT_EQ(hotspot.background->numChildren(), 1);
    EXPECT_EQ(package->requested, std::vector<std::string>{"Doc_background"});
}
