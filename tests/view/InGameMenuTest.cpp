/*
 * Drives the in-game menu on a headless stage: its overlay is laid on a room sprite and its state
 * is read back from there. Three things act on it: the saved diamond count, the advertising events
 * dispatched on the stage, and taps on its buttons. Tests move time on with the platform's
 * advance, which lets them look at an interval or a lock on either side of its end. Save,
 * Configuration and AdManager are static, so the fixture sets them up before each test.
 */
#include "view/InGameMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/layouts/OverlayView.h"
#include "assets/EmbeddedImages.h"
#include "core/Configuration.h"
#include "game/GameSkin.h"
#include "menu/Menu.h"
#include "menu/PressSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "services/AdManager.h"

namespace {

// Finds the ids from 0 up to one below the given number, so on a freshly reset save the count
// equals the argument.
void collect(int diamonds) {
    for (int id = 0; id < diamonds; ++id) Save::addDiamondDiscovery(id);
}

using shell_test::press;

// The counts (number image K shows K - 1) whose number images are shown.
std::vector<int> shownCounts(const OverlayView& overlay) {
    // A list rather than a single number, so that a counter showing no image, or two at once,
    // fails the comparison too.
    std::vector<int> shown;
    const auto& numbers = overlay.buttonDiamonds_numberCollection;
    for (size_t i = 0; i < numbers.size(); ++i) {
        // An image counts as shown only when it is both enabled and visible. The index is the
        // count itself: number image 1 is element 0 and stands for 0 diamonds.
        if (numbers[i]->enabled() && numbers[i]->visible()) shown.push_back(static_cast<int>(i));
    }
    return shown;
}

// The image's first child must be a Bitmap. One pixel in the middle is enough to tell two pictures
// apart when their colours differ there.
uint32_t centrePixel(const InteractiveSprite& image) {
    const auto* bitmap = dynamic_cast<const platform::Bitmap*>(image.getChildAt(0).get());
    const auto& data = *bitmap->bitmapData();
    return data.getPixel32(data.width() / 2, data.height() / 2);
}

class InGameMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Save::resetForTests();
        Configuration::screenWidth = 1280;
        Configuration::screenHeight = 720;
        AdManager::stage = platform_.application().stage();
        menu_ = std::make_shared<Menu>();
        room_->setName("#room");
        platform_.stage().addChild(room_);
        skin_.attach(room_);
    }

    // Runs before the members are destroyed. AdManager::stage is static, so without the reset the
    // next test would begin with the stage of a platform that is gone.
    void TearDown() override {
        skin_.detach();
        AdManager::stage.reset();
    }

    // An in-game menu whose overlay lies on the room, as the level select puts it.
    std::shared_ptr<InGameMenu> showMenu(int level = 1) {
        auto inGame = std::make_shared<InGameMenu>(menu_, level);
        room_->addChild(inGame->view());
        return inGame;
    }

    // The events go to the stage itself and not to a menu, so whether a menu reacts depends on its
    // own listening.
    void raise(const char* type) { platform_.stage().dispatchEvent(type); }

    platform::headless::HeadlessPlatform platform_;
    std::shared_ptr<Menu> menu_;
    std::shared_ptr<platform::Sprite> room_ = std::make_shared<platform::Sprite>();
    GameSkin skin_;
};

// Sixteen images cover the counts 0 to 15. The two ends are also checked by name, which ties the
// collection's order to the members: count 0 is number1, count 15 is number16.
TEST_F(InGameMenuTest, CounterShowsTheOneNumberImageOfEachCount) {
    for (int count = 0; count <= 15; ++count) {
        SCOPED_TRACE(count);
        Save::resetForTests();
        collect(count);
        auto inGame = std::make_shared<InGameMenu>(menu_, 1);
        EXPECT_EQ(shownCounts(*inGame->levelView()), std::vector<int>{count});
        if (count == 0) {
            EXPECT_TRUE(inGame->levelView()->buttonDiamonds_number1->enabled());
        }
        if (count == 15) {
            EXPECT_TRUE(inGame->levelView()->buttonDiamonds_number16->enabled());
        }
    }
}

TEST_F(InGameMenuTest, CountChangedElsewhereReachesTheCounterWithin100MsWhileOnStage) {
    auto inGame = showMenu();
    Save::enableAllDiamonds();
    // One millisecond past the interval, so that a sync is due whatever its exact moment within
    // it.
    platform_.advance(InGameMenu::SYNC_INTERVAL_MS + 1);
    EXPECT_EQ(shownCounts(*inGame->levelView()), std::vector<int>{15});

    // Off the stage the counter must stand still. The save is removed and five intervals pass, yet
    // the 15 read before remains.
    room_->removeChild(inGame->view());
    Save::remove();
    platform_.advance(5 * InGameMenu::SYNC_INTERVAL_MS);
    EXPECT_EQ(shownCounts(*inGame->levelView()), std::vector<int>{15});
}

TEST_F(InGameMenuTest, SyncDiamondsShowsAFoundScarabAtOnce) {
    auto inGame = showMenu();
    Save::addDiamondDiscovery(4);
    // No time is advanced here, so the new count can't come from the timed sync.
    inGame->syncDiamonds();
    EXPECT_EQ(shownCounts(*inGame->levelView()), std::vector<int>{1});
}

TEST_F(InGameMenuTest, DiamondAnimationShowsNothingButTheCounter) {
    auto inGame = showMenu();
    Save::addDiamondDiscovery(0);
    inGame->syncDiamonds();
    inGame->diamondAnimation(400, 300);
    // Long enough for an animation to have begun, so the three images are hidden because they
    // aren't used and not because nothing has run yet.
    platform_.advance(1000);
    const auto& overlay = *inGame->levelView();
    EXPECT_FALSE(overlay.buttonDiamonds_flyingDiamond->visible());
    EXPECT_FALSE(overlay.buttonDiamonds_target->visible());
    EXPECT_FALSE(overlay.buttonDiamonds_shines->visible());
    EXPECT_EQ(shownCounts(overlay), std::vector<int>{1});
}

// One event with the video button's state before and after it. Both starting states are tried for
// each event, so an event that merely toggled the button would fail.
struct VideoCase {
    const char* event;
    bool shownBefore;
    bool shownAfter;
};

TEST_F(InGameMenuTest, VideoButtonFollowsTheAdvertisingEvents) {
    const VideoCase cases[] = {
        {AdManager::GAME_REWARD_READY, false, true},    {AdManager::GAME_REWARD_READY, true, true},
        {AdManager::GAME_REWARD_NOT_READY, true, false}, {AdManager::GAME_REWARD_NOT_READY, false, false},
        {AdManager::HINTS_GET_MAX, true, false},         {AdManager::HINTS_GET_MAX, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + (c.shownBefore ? " shown" : " hidden"));
        auto inGame = showMenu();
        const auto& video = inGame->levelView()->buttonVideo;
        EXPECT_FALSE(video->enabled());
        // A new menu starts with the button off, so the shown state is reached by a ready event
        // first. In the case of ready on a shown button, the event is thus raised twice.
        if (c.shownBefore) raise(AdManager::GAME_REWARD_READY);
        raise(c.event);
        EXPECT_EQ(video->enabled(), c.shownAfter);
        EXPECT_EQ(video->visible(), c.shownAfter);
        // Takes this overlay off the stage, so that the next pass has only its own one there.
        room_->removeChild(inGame->view());
    }
}

TEST_F(InGameMenuTest, OnlyTheOverlayOnTheStageHearsTheEvents) {
    auto first = showMenu(1);
    // The first menu is still held by the test, so its button stays off because its overlay has
    // left the stage and not because the menu has been destroyed.
    room_->removeChild(first->view());
    auto second = showMenu(2);
    raise(AdManager::GAME_REWARD_READY);
    EXPECT_FALSE(first->levelView()->buttonVideo->enabled());
    EXPECT_TRUE(second->levelView()->buttonVideo->enabled());
}

TEST_F(InGameMenuTest, VideoTapTakesNoFurtherTapsFor3000Ms) {
    auto inGame = showMenu();
    raise(AdManager::GAME_REWARD_READY);
    const auto& video = inGame->levelView()->buttonVideo;
    // A point inside the button in its own coordinates, turned into stage coordinates for the
    // touch and the hit tests.
    const platform::Point centre = video->localToGlobal({46, 44});
    ASSERT_EQ(platform_.stage().hitTest(centre), video);

    // The touch enters through the stage and is aimed by hit testing, the same means by which the
    // lines below tell whether the button takes taps.
    platform_.stage().injectTouchDown(centre);
    EXPECT_NE(platform_.stage().hitTest(centre), video);
    // A ready event during the lock must not lift it: the button stays enabled, and so shown as
    // available, but is still not hit.
    raise(AdManager::GAME_REWARD_READY);
    EXPECT_NE(platform_.stage().hitTest(centre), video);
    EXPECT_TRUE(video->enabled());
    // The two steps stand on either side of the end: with a lock of 3000 ms, the button is still
    // shut at 2900 and open again at 3100.
    platform_.advance(InGameMenu::VIDEO_LOCK_MS - 100);
    EXPECT_NE(platform_.stage().hitTest(centre), video);
    platform_.advance(200);
    EXPECT_EQ(platform_.stage().hitTest(centre), video);
}

TEST_F(InGameMenuTest, TimersAndListenersOfAMenuThatIsGoneTouchNothing) {
    auto inGame = showMenu();
    raise(AdManager::GAME_REWARD_READY);
    press(inGame->levelView()->buttonVideo);
    // A pointer of the test's own keeps the overlay alive after its menu has gone, so that what
    // the menu left behind can be watched on it.
    const std::shared_ptr<OverlayView> overlay = inGame->levelView();
    // The room keeps its overlay; the menu goes once its overlay has left the stage.
    room_->removeChild(overlay);
    std::weak_ptr<InGameMenu> gone = inGame;
    inGame.reset();
    // A frame is run before the menu is required to be gone; the assertion matters because the
    // rest proves nothing while the menu lives.
    platform_.runFrame();
    ASSERT_TRUE(gone.expired());
    // The lock's time is well over, but taps stay off: the menu that would have turned them on no
    // longer exists.
    platform_.advance(InGameMenu::VIDEO_LOCK_MS + 500);
    EXPECT_FALSE(overlay->buttonVideo->mouseEnabled());

    // Back on the stage, the overlay would show whatever still listened or ticked for the old
    // menu. The counter would go to 15 and the video button would be turned off; instead both keep
    // their last state.
    room_->addChild(overlay);
    Save::enableAllDiamonds();
    raise(AdManager::GAME_REWARD_NOT_READY);
    platform_.advance(5 * InGameMenu::SYNC_INTERVAL_MS);
    EXPECT_EQ(shownCounts(*overlay), std::vector<int>{0});
    EXPECT_TRUE(overlay->buttonVideo->enabled());
}

TEST_F(InGameMenuTest, ReEnableAfterTheOverlayLeftTheStageOnlySetsTheTaps) {
    auto inGame = showMenu();
    raise(AdManager::GAME_REWARD_READY);
    press(inGame->levelView()->buttonVideo);
    room_->removeChild(inGame->view());
    // Unlike in the test before, the menu is still held here, so the lock ends on time even though
    // the overlay is off the stage.
    platform_.advance(InGameMenu::VIDEO_LOCK_MS + 100);
    EXPECT_TRUE(inGame->levelView()->buttonVideo->mouseEnabled());
    EXPECT_TRUE(inGame->levelView()->buttonVideo->enabled());
}

TEST_F(InGameMenuTest, HintButtonTakesTheHintLevelAndIsPlacedOnce) {
    struct {
        int level;
        int hintLevel;
    } cases[] = {{7, 7}, {1, 1}, {15, 15}, {666, 16}};
    // Levels 1, 7 and 15 are their own hint level, while 666 is given hint level 16.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto inGame = showMenu(c.level);
        EXPECT_EQ(inGame->levelView()->buttonHelp->level(), c.hintLevel);
        room_->removeChild(inGame->view());
    }
    auto inGame = showMenu();
    const auto& hints = inGame->levelView()->buttonHelp;
    EXPECT_DOUBLE_EQ(hints->x(), 78 * AdManager::getScreenScale());
    EXPECT_DOUBLE_EQ(hints->y(), 0);
    // As the last child, the hint button is drawn above the rest of the overlay.
    EXPECT_EQ(inGame->levelView()->getChildAt(inGame->levelView()->numChildren() - 1), hints);
    // That name belongs to the video button, so a lookup by name must not find the hint button
    // instead.
    EXPECT_NE(hints->name(), "buttonHelp");
    platform_.stage().resize(800, 600);
    Configuration::screenWidth = 800;
    Configuration::screenHeight = 600;
    skin_.refresh();
    // 78 * 1.125 = 87.75 is the place taken when the overlay was shown; neither the new screen
    // size nor the skin's refresh moves it.
    EXPECT_DOUBLE_EQ(hints->x(), 78 * 1.125);
}

TEST_F(InGameMenuTest, SkinPlacesTheCounterTheVideoAndTheMenuButtons) {
    auto inGame = showMenu();
    const auto& overlay = *inGame->levelView();
    const double s = GameSkin::calculateGeneralScale();
    EXPECT_DOUBLE_EQ(overlay.buttonDiamonds->x(), 0);
    EXPECT_DOUBLE_EQ(overlay.buttonDiamonds->scaleX(), s);
    // Both buttons are measured from the right edge of the 1280 wide screen, so the video button
    // stands (267 - 186) * s = 81 * s to the left of the menu button.
    EXPECT_DOUBLE_EQ(overlay.buttonVideo->x(), 1280 - 267 * s);
    EXPECT_DOUBLE_EQ(overlay.buttonMenu->x(), 1280 - 186 * s);
    EXPECT_EQ(overlay.buttonVideo->name(), "buttonHelp");
    EXPECT_FALSE(overlay.buttonMoreGames->visible());
    EXPECT_EQ(overlay.allObjects.size(), 27u);
    EXPECT_EQ(overlay.buttonDiamonds_shines_shineCollection.front(), overlay.buttonDiamonds_shines_shine1);
}

TEST_F(InGameMenuTest, DeviceLanguageTagPicksTheVideoArt) {
    const auto english = EmbeddedImages::get("buttonHelp_en_jpg");
    const auto chinese = EmbeddedImages::get("buttonHelp_cn_jpg");
    ASSERT_TRUE(english && chinese);
    // The mask drops the alpha byte, leaving the colour alone to be compared.
    const uint32_t englishColour = english->getPixel32(46, 44) & 0xFFFFFF;
    const uint32_t chineseColour = chinese->getPixel32(46, 44) & 0xFFFFFF;
    // If both pictures had the same colour at this point, the cases below could not tell which one
    // was picked.
    ASSERT_NE(englishColour, chineseColour);
    struct {
        const char* tag;
        uint32_t colour;
    } cases[] = {{"zh-CN", chineseColour}, {"zh-TW", chineseColour}, {"zh-HK", englishColour},
                 {"en-US", englishColour}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // The tag is set before the menu is built, and each case builds its own. The match is not
        // on the language alone: zh-CN and zh-TW get the Chinese picture, zh-HK the English one.
        platform_.host().facts.languageTag = c.tag;
        InGameMenu inGame(menu_, 1);
        EXPECT_EQ(centrePixel(*inGame.levelView()->buttonVideo) & 0xFFFFFF, c.colour);
    }
}

TEST_F(InGameMenuTest, MenuButtonOpensTheOptionsAndTheCounterTheDoor) {
    auto inGame = showMenu();
    const auto& layer = *menu_->viewMenu();
    const size_t before = layer.numChildren();
    press(inGame->levelView()->buttonMenu);
    ASSERT_EQ(layer.numChildren(), before + 1);
    EXPECT_EQ(layer.getChildAt(before)->name(), "OptionsScreen");
    // The options stay on the layer when the door opens, so the door is found one place above
    // them.
    press(inGame->levelView()->buttonDiamonds);
    ASSERT_EQ(layer.numChildren(), before + 2);
    EXPECT_EQ(layer.getChildAt(before + 1)->name(), "DiamondDoorScreen");
}

}  // namespace
