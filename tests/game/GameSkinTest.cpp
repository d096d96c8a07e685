// The game's skin on a room: placement and scale at each screen size,
// pictures and text styles, and the per-frame pulses.
#include "game/GameSkin.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/fixtures/FixtureItems.h"
#include "tests/fixtures/FixtureMain.h"
#include "core/Configuration.h"
#include "escapes/Actor.h"
#include "escapes/HintMarker.h"
#include "escapes/Inventory.h"
#include "escapes/Room.h"
#include "escapes/SceneStack.h"
#include "escapes/objects/LevelNumber.h"
#include "export/ExporterSupport.h"
#include "language/Language.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

// A started room of the fixture documents with the guide, a hint marker on
// the door and the in-game overlay's three buttons.
class SkinnedRoom : public Room {
public:
    // The scenes must exist before startRoom(main), and the marker needs main->door, so it comes
    // last of the three. The overlay is a stand-alone sprite whose buttons are dummies;
    // overlayButton() finds them by the names given here.
    SkinnedRoom() : Room(std::make_shared<EmptyPackage>(), 1, true) {
        main = createScene<FixtureMain>();
        items = createScene<FixtureItems>();
        startRoom(main);
        marker = HintMarker::create(main->door);
        overlay = std::make_shared<platform::Sprite>();
        overlay->setName("OverlayView");
        int index = 0;
        for (const char* name : {"buttonDiamonds", "buttonMenu", "buttonHelp"}) {
            ExporterSupport::addDummy("OverlayView", index++, *overlay, name);
        }
        addChild(overlay);
    }

    platform::DisplayObjectPtr overlayButton(const std::string& name) const { return overlay->getChildByName(name); }

    std::shared_ptr<FixtureMain> main;
    std::shared_ptr<FixtureItems> items;
    HintMarkerPtr marker;
    platform::SpritePtr overlay;
};

// Counts direct children only. getChildByName() returns a single child, so it could not reveal a
// picture that was added twice.
int childrenNamed(const platform::DisplayObjectContainer& parent, const std::string& name) {
    int count = 0;
    for (const auto& child : parent.children()) count += child->name() == name ? 1 : 0;
    return count;
}

class GameSkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The font size of 22 differs from the 20 that Language recommends without such a line, so
        // a text of size 22 proves that the skin asked the language.
        Language::shared().addLanguage("English", "tutorialTapToContinue: Tap to continue\nfontSize: 22\n");
        Language::shared().setActiveLanguage("English");
    }
    void TearDown() override {
        Configuration::screenWidth = savedWidth_;
        Configuration::screenHeight = savedHeight_;
        Configuration::reserveAdArea = savedReserve_;
    }

    // Keeps Configuration and the stage at the same size. It does not refresh the skin, so a test
    // that resizes a room already shown calls skin_->refresh() itself.
    void setScreen(int width, int height, bool reserveAdArea = false) {
        Configuration::screenWidth = width;
        Configuration::screenHeight = height;
        Configuration::reserveAdArea = reserveAdArea;
        headless_.stage().resize(width, height);
    }

    // The room with a new game skin, added to the stage.
    std::shared_ptr<SkinnedRoom> shownRoom() {
        auto room = std::make_shared<SkinnedRoom>();
        room->setSkin(skin_);
        headless_.stage().addChild(room);
        return room;
    }

    platform::headless::HeadlessPlatform headless_;
    std::shared_ptr<GameSkin> skin_ = std::make_shared<GameSkin>();

private:
    // These initializers run when the fixture is constructed, before the test body calls
    // setScreen(), so TearDown() can put the static settings back for the tests that follow.
    int savedWidth_ = Configuration::screenWidth;
    int savedHeight_ = Configuration::screenHeight;
    bool savedReserve_ = Configuration::reserveAdArea;
};

// The ASSERT leaves just this helper when there is no rectangle, which keeps the lines below from
// reading an empty optional; the calling test goes on.
void expectRect(const std::optional<platform::Rectangle>& actual, const platform::Rectangle& expected) {
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(actual->x, expected.x, 1e-3);
    EXPECT_NEAR(actual->y, expected.y, 1e-3);
    EXPECT_NEAR(actual->width, expected.width, 1e-3);
    EXPECT_NEAR(actual->height, expected.height, 1e-3);
}

void expectAt(const platform::DisplayObject& object, double x, double y, double scale) {
    EXPECT_NEAR(object.x(), x, 1e-3) << object.name();
    EXPECT_NEAR(object.y(), y, 1e-3) << object.name();
    EXPECT_NEAR(object.scaleX(), scale, 1e-5) << object.name();
    EXPECT_NEAR(object.scaleY(), scale, 1e-5) << object.name();
}

}  // namespace

// In the rows below, the interface scale is the smaller of width / 960 and height / 640: 1024x768
// gives min(1.0667, 1.2) = 1.0667. The strip is 100 units wide at that scale and ends at the right
// edge, so its x at 1136x640 is 1136 - 100 = 1036.
TEST_F(GameSkinTest, PlacesTheInterfaceAndFitsTheSceneAtEachScreenSize) {
    const double s1067 = 1024.0 / 960;
    const struct {
        int width, height;
        bool reserveAdArea;
        double scale;
        double sceneScale;
        // In the scene's own units, not in screen pixels. At 1136x640 the strip leaves 1036
        // pixels, and 1036 / (640 / 540) = 874.125 units are visible. They are centred on x = 518,
        // so the left edge is 518 - 437.0625 = 80.9375.
        platform::Rectangle sceneRect;
        double stripX;
        // In the inventory's own units: at 1024x768 the height is 768 / 1.0667 = 720.
        platform::Rectangle stripRect;
        // Screen positions measured from the right and bottom edges. At 960x640 the guide stands
        // at 960 - 530 = 430 and 640 - 252 = 388, and the back button at 640 - 85 + 3 = 558. With
        // the reserved area, the two parts at the bottom move up by 100, to 288 and 458, while the
        // x values stay.
        double backY, actorX, actorY, videoX, menuX;
    } cases[] = {
        {960, 640, false, 1, 1, {88, 40, 860, 640}, 860, {0, 40, 100, 640}, 558, 430, 388, 693, 774},
        {1136, 640, false, 1, 640.0 / 540, {80.9375, 90, 874.125, 540}, 1036, {0, 40, 100, 640}, 558, 606, 388,
         869, 950},
        {1024, 768, false, s1067, s1067, {88, 0, 860, 720}, 1024 - 100 * s1067, {0, 0, 100, 720},
         768 - 85 * s1067 + 3, 1024 - 530 * s1067, 768 - 252 * s1067, 1024 - 267 * s1067, 1024 - 186 * s1067},
        {960, 640, true, 1, 1, {88, 80, 860, 650}, 860, {0, 80, 100, 650}, 458, 430, 288, 693, 774},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.reserveAdArea ? " ads" : ""));
        setScreen(c.width, c.height, c.reserveAdArea);
        auto room = shownRoom();
        EXPECT_NEAR(GameSkin::calculateGeneralScale(), c.scale, 1e-5);

        expectAt(*room->sceneStack(), 0, 0, c.sceneScale);
        expectRect(room->sceneStack()->scrollRect(), c.sceneRect);
        expectAt(*room->inventory(), c.stripX, 0, c.scale);
        expectRect(room->inventory()->scrollRect(), c.stripRect);
        expectAt(*room->levelNumber()->view(), c.stripX, 0, c.scale);
        expectAt(*room->backButton(), -6, c.backY, c.scale);
        expectAt(*room->actor(), c.actorX, c.actorY, c.scale);
        expectAt(*room->overlayButton("buttonDiamonds"), 0, 0, c.scale);
        expectAt(*room->overlayButton("buttonMenu"), c.menuX, 0, c.scale);
        expectAt(*room->overlayButton("buttonHelp"), c.videoX, 0, c.scale);
        // The stage and the skin are shared by all rows, so the old room has to leave before the
        // next one is added.
        room->removeFromParent();
    }
}

TEST_F(GameSkinTest, TheReservedAreaFunctionsFollowTheSetting) {
    setScreen(960, 640, true);
    EXPECT_EQ(GameSkin::adsSizeNoScale(), 100);
    EXPECT_EQ(GameSkin::calculateAdsSize(), 100);
    EXPECT_EQ(GameSkin::fullScreenWithAdsOffset(1), 10);
    setScreen(1920, 1280, true);
    // The interface scale is 2 at 1920x1280, so the 100 unscaled units become 200 pixels.
    EXPECT_EQ(GameSkin::calculateAdsSize(), 200);
    setScreen(1920, 1280, false);
    EXPECT_EQ(GameSkin::adsSizeNoScale(), 0);
    EXPECT_EQ(GameSkin::calculateAdsSize(), 0);
    EXPECT_EQ(GameSkin::fullScreenWithAdsOffset(2), 0);
}

TEST_F(GameSkinTest, ARefreshPlacesTheInterfaceForTheNewScreenSize) {
    setScreen(960, 640);
    auto room = shownRoom();
    setScreen(1920, 1280);
    skin_->refresh();
    expectAt(*room->inventory(), 1720, 0, 2);
    expectAt(*room->sceneStack(), 0, 0, 2);
    // The new screen has the same shape as the old one, so the visible part of the scene stays and
    // only the scale doubles.
    expectRect(room->sceneStack()->scrollRect(), {88, 40, 860, 640});
    // The 85-unit band doubles to 170, but the offsets of -6 and 3 are screen pixels and do not
    // grow with the scale.
    expectAt(*room->backButton(), -6, 1280 - 170 + 3, 2);
}

TEST_F(GameSkinTest, PartsGetTheirPicturesButtonModeAndTapTargets) {
    setScreen(960, 640);
    auto room = shownRoom();
    const auto backImage =
        std::dynamic_pointer_cast<platform::Bitmap>(room->backButton()->getChildByName("BackButtonBitmap"));
    ASSERT_TRUE(backImage);
    EXPECT_EQ(backImage->bitmapData()->width(), 93);
    EXPECT_EQ(backImage->bitmapData()->height(), 89);
    EXPECT_TRUE(backImage->smoothing());
    EXPECT_TRUE(room->backButton()->buttonMode());
    // Placed 6 pixels left of the window and 3 below its 85-pixel band, the button shows its
    // whole disc: nothing opaque in the strips that the window's left and bottom edges cut off.
    const auto& pixels = *backImage->bitmapData();
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            // The window shows the columns from 6 on and the first 85 - 3 = 82 rows. What remains
            // of the 93x89 picture is columns 0 to 5 and rows 82 to 88, where the alpha in the top
            // byte must be zero.
            if (x >= 6 && y < 82) continue;
            ASSERT_EQ(pixels.getPixel32(x, y) >> 24, 0u) << "opaque at " << x << ", " << y;
        }
    }

    const auto focus = room->marker->getChildByName("FocusPointBitmap");
    ASSERT_TRUE(focus);
    // Half of the 100-pixel width to the left and above, which centres the picture on the marker's
    // origin.
    EXPECT_EQ(focus->x(), -50);
    EXPECT_EQ(focus->y(), -50);
    EXPECT_EQ(focus->width(), 100);

    for (const char* name : {"buttonDiamonds", "buttonMenu", "buttonHelp"}) {
        EXPECT_TRUE(std::static_pointer_cast<platform::Sprite>(room->overlayButton(name))->buttonMode()) << name;
    }
}

TEST_F(GameSkinTest, TheSpeechBubbleSitsAtTheBottomOfTheGuidesBoxWithItsTextStyles) {
    setScreen(960, 640);
    auto room = shownRoom();
    auto background = std::static_pointer_cast<platform::Sprite>(room->actor()->getChildByName("background"));
    // The picture is the lowest child, so the texts are drawn over it.
    ASSERT_EQ(background->getChildAt(0)->name(), "BackButtonBitmap");
    EXPECT_EQ(background->getChildAt(0)->height(), 156);
    // 96 + 156 = 252, the height by which the guide stands above the bottom of the screen at scale
    // 1. A change to either number moves the bubble off that edge.
    EXPECT_EQ(background->y(), 96);
    EXPECT_TRUE(background->mouseEnabled());

    auto text = std::static_pointer_cast<platform::TextField>(background->getChildByName("dialogText"));
    EXPECT_EQ(text->x(), 18);
    EXPECT_EQ(text->y(), 14);
    EXPECT_EQ(text->boxWidth(), 406);
    EXPECT_EQ(text->boxHeight(), 90);
    EXPECT_TRUE(text->wordWrap());
    EXPECT_TRUE(text->multiline());
    EXPECT_EQ(text->format().font, "Georgia");
    EXPECT_EQ(text->format().size, 22);
    EXPECT_EQ(text->format().color, 0xAEAF99u);

    auto tapToContinue = std::static_pointer_cast<platform::TextField>(background->getChildByName("dialogContinue"));
    EXPECT_EQ(tapToContinue->text(), "Tap to continue");
    EXPECT_EQ(tapToContinue->x(), 5);
    EXPECT_EQ(tapToContinue->y(), 95);
    EXPECT_EQ(tapToContinue->boxWidth(), 420);
    EXPECT_EQ(tapToContinue->boxHeight(), 74);
    EXPECT_FALSE(tapToContinue->wordWrap());
    EXPECT_EQ(tapToContinue->format().align, platform::TextAlign::Center);
    EXPECT_EQ(tapToContinue->format().color, 0xCCCCCCu);
}

TEST_F(GameSkinTest, AnItemTakenWhileTheRoomIsShownTakesTapsOnItsWholeSlot) {
    setScreen(960, 640);
    auto room = shownRoom();
    room->inventory()->addItem(room->items->key, false);
    headless_.advance(1000);
    auto slot = std::static_pointer_cast<platform::Sprite>(room->items->key->parent()->sharedFromThis());
    ASSERT_EQ(slot->name(), "#item");
    EXPECT_TRUE(slot->buttonMode());
    // The tap target is a shape drawn in the slot's own graphics, so its bounds are in the slot's
    // coordinates. The corner tested below lies 3 units inside its right and bottom edges.
    const platform::Rectangle hitRect = slot->graphics().bounds();
    EXPECT_EQ(hitRect.width, 100);
    EXPECT_EQ(hitRect.height, 84);
    // The key's picture is 80 x 70: a corner of the slot outside it still hits the key.
    const platform::Point corner = slot->localToGlobal({97, 81});
    EXPECT_EQ(headless_.stage().hitTest(corner).get(), room->items->key.get());
}

TEST_F(GameSkinTest, AfterRefreshesEachPictureAndHitRectangleIsThereOnce) {
    setScreen(960, 640);
    auto room = shownRoom();
    room->inventory()->addItem(room->items->key, false);
    for (int i = 0; i < 5; ++i) skin_->refresh();
    room->marker->setEnabled(true);  // placing it again dresses it again
    EXPECT_EQ(childrenNamed(*room->backButton(), "BackButtonBitmap"), 1);
    EXPECT_EQ(childrenNamed(*room->marker, "FocusPointBitmap"), 1);
    const auto background = std::static_pointer_cast<platform::Sprite>(room->actor()->getChildByName("background"));
    EXPECT_EQ(childrenNamed(*background, "BackButtonBitmap"), 1);
    const auto slot = std::static_pointer_cast<platform::Sprite>(room->items->key->parent()->sharedFromThis());
    // A second rectangle drawn over the first would leave the bounds unchanged, so the number of
    // fills is what reveals it.
    EXPECT_EQ(slot->graphics().fills().size(), 1u);
}

TEST_F(GameSkinTest, AnEnabledMarkerPulsesBetweenHalfAndFullAlphaAndADisabledOneIsLeftAlone) {
    setScreen(960, 640);
    auto room = shownRoom();
    // 0.3 lies outside the pulse's range of 0.5 to 1, so a pulse that touched the disabled marker
    // would be sure to change it.
    room->marker->setAlpha(0.3);
    headless_.advance(100);
    EXPECT_EQ(room->marker->alpha(), 0.3);

    room->marker->setEnabled(true);
    for (int frame = 0; frame < 90; ++frame) {
        headless_.runFrame();
        // Read after the frame, because the expected alpha depends on the time at which that frame
        // ran. At 100 ms it would be sin(0.5) * 0.25 + 0.75, about 0.87; a full swing takes about
        // 1257 ms.
        const double now = headless_.application().now();
        ASSERT_NEAR(room->marker->alpha(), std::sin(now * 0.005) * 0.25 + 0.75, 1e-9);
        ASSERT_GE(room->marker->alpha(), 0.5);
    }
}

TEST_F(GameSkinTest, TheTapToContinueTextPulsesWhetherOrNotItIsShown) {
    setScreen(960, 640);
    auto room = shownRoom();
    auto background = std::static_pointer_cast<platform::Sprite>(room->actor()->getChildByName("background"));
    auto tapToContinue = background->getChildByName("dialogContinue");
    // Turning the prompt off must not stop its pulse: the alpha still follows the clock below.
    room->actor()->setTapToContinue(false);
    headless_.advance(500);
    const double now = headless_.application().now();
    EXPECT_NEAR(tapToContinue->alpha(), std::sin(now * 0.005) * 0.25 + 0.75, 1e-9);
}

TEST_F(GameSkinTest, RepeatedRefreshesKeepOnePulsePerObject) {
    setScreen(960, 640);
    auto room = shownRoom();
    // The marker counts although nothing has enabled it yet. A pulse stays registered while its
    // object is disabled and merely leaves the alpha alone.
    EXPECT_EQ(skin_->pulseCount(), 2);  // the marker and the tap-to-continue text
    for (int i = 0; i < 50; ++i) {
        setScreen(960 + i, 640);
        skin_->refresh();
        // Alternates between enabled and disabled, since placing the marker again dresses it again
        // and could add a pulse each time. The last round leaves it disabled, and the count must
        // still be 2.
        room->marker->setEnabled(i % 2 == 0);
    }
    EXPECT_EQ(skin_->pulseCount(), 2);
}

TEST_F(GameSkinTest, PulsesEndWithTheirObjects) {
    setScreen(960, 640);
    auto room = shownRoom();
    // A weak pointer, so that the test itself does not keep the marker alive.
    std::weak_ptr<platform::DisplayObject> marker = room->marker;
    room->removeFromParent();
    room->dispose();
    // Drops the test's last reference to the room. If a pulse owned its object, the marker would
    // outlive this line and the expiry check below would fail.
    room.reset();
    // The count is checked after one more frame, which must also run without trouble once the
    // pulsed objects are gone.
    headless_.runFrame();
    EXPECT_TRUE(marker.expired());
    EXPECT_EQ(skin_->pulseCount(), 0);
}
