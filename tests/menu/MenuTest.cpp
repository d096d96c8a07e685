/*
 * Starts the real menu on a headless 1280x720 stage and checks what it builds and how it reacts to
 * resizing, loading, keys and activation. Putting the menu on the stage is what starts it: tests
 * that only add it already find the layout done and the music playing, while the cover needs later
 * frames. Results are read from the menu's layers, the record of played sounds and process-wide
 * state in Configuration, Save and the shared sound library. Because that state outlives a menu,
 * the fixture resets the game's part of it before and after each test.
 */
#include "menu/Menu.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/layouts/CoverScreen.h"
#include "content/layouts/HelpScreen.h"
#include "menu/ShellTestSupport.h"
#include "platform/Application.h"
#include "platform/SoundLibrary.h"
#include "platform/events/KeyboardEvent.h"
#include "view/Help.h"

namespace {

using platform::KeyboardEvent;
using shell_test::topOfMenu;

class MenuTest : public shell_test::ShellTest {};

// One screen size and the layout it must give. The rectangle is in unscaled menu units, so its
// size times the scale gives the screen again: 1200 x 540 at scale 2 fills 2400 x 1080.
struct LayoutCase {
    int width, height;
    double scale;
    platform::Rectangle shown;
};

// The scale is the smaller of width / 960 and height / 540, so the middle 960 x 540 of the art
// fits whole. The shown rectangle is the screen divided by that scale and centred on the 1136 x
// 720 art. For 2400 x 1080 the ratios are 2.5 and 2, so the scale is 2, the width 1200 and x (1136
// - 1200) / 2 = -32. A negative origin means that the screen shows more than the art covers.
TEST_F(MenuTest, SyncLayoutShowsTheSafeAreaOfTheMenuArtOnEveryScreen) {
    auto menu = startMenu();
    const LayoutCase cases[] = {
        {960, 540, 1.0, {88, 90, 960, 540}},
        {1024, 768, 1024.0 / 960, {88, 0, 960, 720}},
        {2400, 1080, 2.0, {-32, 90, 1200, 540}},
        {1280, 1024, 1280.0 / 960, {88, -24, 960, 768}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The same menu goes through all sizes, so each resize must replace the previous layout
        // completely.
        headless.stage().resize(c.width, c.height);
        const auto& layer = *menu->viewMenu();
        EXPECT_NEAR(layer.scaleX(), c.scale, 1e-9);
        EXPECT_NEAR(layer.scaleY(), c.scale, 1e-9);
        // Asserted rather than expected, since the next lines dereference the rectangle.
        ASSERT_TRUE(layer.scrollRect());
        EXPECT_NEAR(layer.scrollRect()->x, c.shown.x, 1e-6);
        EXPECT_NEAR(layer.scrollRect()->y, c.shown.y, 1e-6);
        EXPECT_NEAR(layer.scrollRect()->width, c.shown.width, 1e-6);
        EXPECT_NEAR(layer.scrollRect()->height, c.shown.height, 1e-6);
        EXPECT_EQ(Configuration::screenWidth, c.width);
        EXPECT_EQ(Configuration::screenHeight, c.height);
    }
}

TEST_F(MenuTest, FirstLayoutKnowsTheScreenAndGivesTheAdsStripNoHeight) {
    // The fixture's reset leaves -1 here, which proves that the sizes below come from this start.
    ASSERT_EQ(Configuration::screenWidth, -1);
    auto menu = startMenu();
    EXPECT_EQ(Configuration::screenWidth, 1280);
    EXPECT_EQ(Configuration::screenHeight, 720);
    EXPECT_FALSE(Configuration::reserveAdArea);
    const auto& strip = *menu->getChildAt(menu->numChildren() - 1);
    EXPECT_EQ(strip.height(), 0);
    EXPECT_DOUBLE_EQ(strip.alpha(), Menu::ADS_STRIP_ALPHA);
}

// This menu is never put on the stage, so the layers and the backdrop must already exist after
// construction.
TEST_F(MenuTest, LayersStandBottomToTopWithTheBackdropFirstInTheMenuLayer) {
    auto menu = std::make_shared<Menu>();
    ASSERT_EQ(menu->numChildren(), 4);
    EXPECT_EQ(menu->getChildAt(0), menu->viewGame());
    EXPECT_EQ(menu->getChildAt(1), menu->viewMenu());
    EXPECT_EQ(menu->getChildAt(2), menu->viewOverlay());
    ASSERT_EQ(menu->viewMenu()->numChildren(), 1);
    const auto* backdrop = dynamic_cast<platform::Bitmap*>(menu->viewMenu()->getChildAt(0).get());
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->smoothing());
    EXPECT_EQ(backdrop->bitmapData()->width(), 1136);
    EXPECT_EQ(backdrop->bitmapData()->height(), 720);
}

// Right after the start the package is still loading, so the menu layer has no cover yet. Frames
// have to run until it appears.
TEST_F(MenuTest, CoverReplacesNothingAndComesOnlyWhenThePackageHasLoaded) {
    auto menu = startMenu();
    EXPECT_EQ(topOfMenu<CoverScreen>(*menu), nullptr);
    ASSERT_TRUE(waitForCover(*menu));
    EXPECT_NE(menu->menuPackage(), nullptr);
    // The backdrop stays beneath the first cover.
    EXPECT_EQ(menu->viewMenu()->numChildren(), 2);
}

TEST_F(MenuTest, WithoutAMenuPackageTheCoverComesOnTheNextTurn) {
    Platform::init(Platform::AMAZON, "../../Assets/", "NoDataHere");
    auto menu = std::make_shared<Menu>();
    headless.stage().addChild(menu);
    EXPECT_EQ(menu->menuPackage(), nullptr);
    EXPECT_EQ(topOfMenu<CoverScreen>(*menu), nullptr);
    // Even with nothing to load, the cover is not added while the menu is being put on the stage;
    // it takes one frame.
    headless.runFrame();
    EXPECT_NE(topOfMenu<CoverScreen>(*menu), nullptr);
}

TEST_F(MenuTest, MusicLoopsAtHalfVolumeAndTheGroupsFollowTheSaveRecord) {
    Save::load();
    Save::setSoundsOn(false);
    // Drops the record held in memory, so the silent sound group below can only come from what was
    // stored.
    Save::resetForTests();
    startMenu();
    const auto& played = headless.audio().played;
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front().name, "Music_Background");
    EXPECT_EQ(played.front().loops, -1);
    EXPECT_DOUBLE_EQ(played.front().volume, Menu::MUSIC_VOLUME);
    auto& sounds = platform::SoundLibrary::shared();
    EXPECT_EQ(sounds.groupVolume(Configuration::musicGroup), 1);
    // The sound switch silences only the sound group; the music group stays at 1.
    EXPECT_EQ(sounds.groupVolume(Configuration::soundGroup), 0);
    for (const char* name : {"Music_Background", "Menu_ButtonClick", "Menu_VaultOpen"}) {
        EXPECT_TRUE(sounds.hasSound(name)) << name;
    }
}

TEST_F(MenuTest, DeactivationMutesTheSoundLibraryUntilActivation) {
    startMenu();
    auto& sounds = platform::SoundLibrary::shared();
    headless.application().setActive(false);
    EXPECT_TRUE(sounds.muted());
    headless.application().setActive(true);
    EXPECT_FALSE(sounds.muted());
}

TEST_F(MenuTest, BackOnTheCoverIsLeftToTheDevice) {
    auto menu = startMenu();
    ASSERT_TRUE(waitForCover(*menu));
    auto* cover = topOfMenu<CoverScreen>(*menu);
    // False means that the menu did not consume the key, which leaves the device free to act on
    // it.
    EXPECT_FALSE(headless.stage().injectKeyDown(KeyboardEvent::BACK));
    EXPECT_EQ(topOfMenu<CoverScreen>(*menu), cover);
}

// What to change in the menu layer after the cover has come, so that Back no longer finds the
// cover on top.
struct BackCase {
    const char* what;
    bool helpOnTop;
    bool emptyMenuLayer;
};

TEST_F(MenuTest, BackAnywhereButOnTheCoverIsConsumedAndShowsANewCoverOverEmptyLayers) {
    const BackCase cases[] = {{"another view on top", true, false}, {"during a level", false, true}};
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture resets only once per test, but each round starts a menu of its own.
        shell_test::resetGameState();
        auto menu = startMenu();
        ASSERT_TRUE(waitForCover(*menu));
        if (c.helpOnTop) menu->viewMenu()->addChild(std::make_shared<Help>(menu)->view());
        // Takes away the backdrop as well as the cover, leaving the layer with no top child at
        // all.
        if (c.emptyMenuLayer) menu->viewMenu()->removeChildren();
        auto room = std::make_shared<platform::Sprite>();
        menu->viewGame()->addChild(room);
        menu->viewOverlay()->addChild(std::make_shared<platform::Sprite>());

        EXPECT_TRUE(headless.stage().injectKeyDown(KeyboardEvent::BACK));
        EXPECT_EQ(menu->viewGame()->numChildren(), 0);
        EXPECT_EQ(menu->viewOverlay()->numChildren(), 0);
        // One child means that the backdrop and any earlier views went too: the new cover stands
        // alone, unlike the first one.
        ASSERT_EQ(menu->viewMenu()->numChildren(), 1);
        EXPECT_NE(topOfMenu<CoverScreen>(*menu), nullptr);
        // Only this test's pointer is left, so the menu has let go of the removed room and not
        // merely hidden it.
        EXPECT_EQ(room.use_count(), 1);
        // Without this the old menu would still be on the stage when the next round starts its
        // own.
        headless.stage().removeChild(menu);
    }
}

TEST_F(MenuTest, DeleteKeyResetsTheSaveRecord) {
    startMenu();
    Save::makeLevelFinished(1);
    ASSERT_TRUE(Save::isLevelFinished(1));
    headless.stage().injectKeyDown(KeyboardEvent::DELETE);
    EXPECT_FALSE(Save::isLevelFinished(1));
    // Forgets the record in memory and loads it again, to show that the deletion reached the
    // stored record too.
    Save::resetForTests();
    Save::load();
    EXPECT_FALSE(Save::isLevelFinished(1));
}

}  // namespace
