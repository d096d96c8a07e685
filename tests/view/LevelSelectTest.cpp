/*
 * Checks the page of level buttons: which page opens, how the buttons show the save record, how
 * pages turn, and what a press starts. A press on a level leads either to a question about its
 * stored replay or to a fade, after which the room is built from the request that the fixture's
 * levels_ has noted. The save record is therefore filled before the level select opens, and time
 * is advanced past the fade before a room is built.
 */
#include "view/LevelSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/layouts/LevelButtonView.h"
#include "content/layouts/LevelSelectScreen.h"
#include "content/layouts/LoadSaveScreen.h"
#include "menu/RoadTestSupport.h"
#include "view/level/LevelButton.h"

namespace {

using road_test::CHEST_TAP;
using road_test::FADE_MS;
using road_test::HEADER;
using road_test::stream;

using LevelSelectTest = road_test::RoadTest;

TEST_F(LevelSelectTest, DisabledButtonStartsNothing) {
    auto levelSelect = openLevelSelect();
    // Buttons count from 0, so this is level 2, which nothing has made available.
    press(levelSelect->levelButtons()[1]->view());
    // Twice the fade's time, so that a level started by mistake would have been asked for by now.
    platform_.advance(FADE_MS * 2);
    EXPECT_TRUE(levels_.requests.empty());
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);
}

TEST_F(LevelSelectTest, StoredReplayAsksFirstAndLoadPlaysTheStreamStoredThen) {
    // A header without a single tap is already enough for the question to be asked.
    Save::storeRoomReplay(1, stream({HEADER}));
    auto levelSelect = openLevelSelect();
    press(levelSelect->levelButtons()[0]->view());
    LoadSaveScreen* dialog = resumeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(levelSelect->view()->parent());
    EXPECT_EQ(menu_->viewOverlay()->numChildren(), 0u);

    const auto stored = stream({HEADER, CHEST_TAP, CHEST_TAP});
    // The replay is replaced while the question is open. The room must play this longer one, so
    // the stream is read when Load is pressed or later, not when the dialog opens.
    Save::storeRoomReplay(1, stored);
    press(dialog->loadButton);
    EXPECT_EQ(onMenu("LoadSaveScreen"), 0);
    // A little past the fade, since the room can be built only once it has been asked for.
    platform_.advance(FADE_MS + 20);
    auto room = levels_.build(0);
    EXPECT_EQ(room->replay().bytes(), stored);
    EXPECT_EQ(Save::getRoomReplayData(1), stored);
}

TEST_F(LevelSelectTest, ResetErasesTheReplayAndStartsAfresh) {
    Save::storeRoomReplay(1, stream({HEADER, CHEST_TAP}));
    auto levelSelect = openLevelSelect();
    press(levelSelect->levelButtons()[0]->view());
    LoadSaveScreen* dialog = resumeDialog();
    ASSERT_NE(dialog, nullptr);
    press(dialog->resetButton);
    // Checked before time moves on: the replay is erased by the press itself, not when the room
    // starts.
    EXPECT_FALSE(Save::getRoomReplayData(1));
    platform_.advance(FADE_MS + 20);
    auto room = levels_.build(0);
    // A fresh start has recorded nothing yet but the header, so the tap stored before is gone.
    EXPECT_EQ(room->replay().bytes(), HEADER);
}

TEST_F(LevelSelectTest, ButtonStatesAndBadgesFollowTheSaveRecord) {
    Save::makeLevelFinished(1);
    Save::makeLevelAvailable(2);
    auto levelSelect = openLevelSelect();
    EXPECT_EQ(states(*levelSelect), (std::vector<std::string>{LevelButton::STATE_FINISHED, LevelButton::STATE_AVAILABLE,
                                                              LevelButton::STATE_DISABLED}));
    const auto& buttons = levelSelect->levelButtons();
    EXPECT_TRUE(buttons[0]->levelButtonView()->finished->enabled());
    EXPECT_FALSE(buttons[1]->levelButtonView()->finished->enabled());
    EXPECT_FALSE(buttons[1]->levelButtonView()->lock->enabled());
    EXPECT_TRUE(buttons[2]->levelButtonView()->lock->enabled());
    // The locked button alone is checked for a filter on its view, next to its lock badge.
    EXPECT_EQ(buttons[2]->levelButtonView()->filters().size(), 1u);
}

TEST_F(LevelSelectTest, OpensOnThePageOfTheLevelsFinishedInARow) {
    struct Case {
        int finishedInARow;
        int page;
    };
    // The page is the finished levels divided by 3, rounded down, plus 1, and at most 5: 2 gives 0
    // + 1 = 1, 3 gives 1 + 1 = 2, 14 gives 4 + 1 = 5, and 15 would give 6 but stays at 5.
    for (const Case& c : std::vector<Case>{{0, 1}, {2, 1}, {3, 2}, {14, 5}, {15, 5}}) {
        Save::resetForTests();
        for (int level = 1; level <= c.finishedInARow; ++level) Save::makeLevelFinished(level);
        auto levelSelect = openLevelSelect();
        EXPECT_EQ(levelSelect->page(), c.page) << c.finishedInARow << " finished";
    }
    // All 15 levels are still finished from the last pass, so page 3 comes from the argument and
    // not from the record.
    EXPECT_EQ(openLevelSelect(3)->page(), 3);
}

TEST_F(LevelSelectTest, ButtonsStandOnTheirMarkersAboveTheScreen) {
    auto levelSelect = openLevelSelect();
    const auto& screen = *levelSelect->screen();
    for (size_t i = 0; i < 3; ++i) {
        const auto& view = levelSelect->levelButtons()[i]->view();
        EXPECT_EQ(view->x(), screen.levelButtonPositionCollection[i]->x());
        EXPECT_EQ(view->y(), screen.levelButtonPositionCollection[i]->y());
        // The three buttons are the screen's last children in their own order: of 20 children they
        // would be 17, 18 and 19.
        EXPECT_EQ(screen.getChildIndex(view.get()), static_cast<int>(screen.numChildren()) - 3 + static_cast<int>(i));
    }
    EXPECT_EQ(shownLevels(*levelSelect), (std::vector<int>{1, 2, 3}));
}

TEST_F(LevelSelectTest, ArrowsShowOnlyWhereThereIsAPageToGoTo) {
    struct Case {
        int page;
        bool left;
        bool right;
        std::vector<int> levels;
    };
    // Page p holds the levels 3p - 2 to 3p, so page 3 begins with 7 and page 5 ends with 15. The
    // first, a middle and the last page cover each case of the arrows.
    for (const Case& c : std::vector<Case>{{1, false, true, {1, 2, 3}}, {3, true, true, {7, 8, 9}},
                                           {5, true, false, {13, 14, 15}}}) {
        auto levelSelect = openLevelSelect(c.page);
        EXPECT_EQ(levelSelect->screen()->leftButton->enabled(), c.left) << "page " << c.page;
        EXPECT_EQ(levelSelect->screen()->rightButton->enabled(), c.right) << "page " << c.page;
        EXPECT_EQ(shownLevels(*levelSelect), c.levels);
    }
}

TEST_F(LevelSelectTest, TurningThePageSlidesTheButtonsOutAndBackWithTheirNewState) {
    // Level 1 is finished and level 4 only available, so the first button has to change its state
    // when page 2 comes, and the moment of that change can be seen.
    for (int level = 1; level <= 3; ++level) Save::makeLevelFinished(level);
    Save::makeLevelAvailable(4);
    auto levelSelect = openLevelSelect(1);
    const auto& screen = *levelSelect->screen();
    const auto& first = levelSelect->levelButtons()[0];
    const double home = screen.levelButtonPositionCollection[0]->x();
    press(screen.rightButton);
    EXPECT_EQ(levelSelect->page(), 2);
    // The page and the level numbers change with the press, but the state waits until the buttons
    // are out of sight. Until then the buttons and arrows take no taps, or a press could act on a
    // new level with the old level's state.
    EXPECT_EQ(shownLevels(*levelSelect), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(first->state(), LevelButton::STATE_FINISHED);
    EXPECT_FALSE(screen.leftButton->mouseEnabled());
    EXPECT_FALSE(screen.rightButton->mouseEnabled());
    EXPECT_FALSE(screen.leftButton->enabled());
    EXPECT_FALSE(first->view()->mouseEnabled() || first->view()->mouseChildren()) << "state behind its level";
    platform_.advance(100);
    EXPECT_LT(first->view()->x(), home - 100);

    // 320 ms after the press the new state is set and taps are taken again, though the buttons may
    // still be sliding back; they are checked to be home at 1020 ms.
    platform_.advance(220);
    EXPECT_EQ(first->state(), LevelButton::STATE_AVAILABLE);
    EXPECT_TRUE(first->view()->mouseEnabled() && first->view()->mouseChildren());
    EXPECT_TRUE(screen.leftButton->enabled());
    EXPECT_TRUE(screen.rightButton->mouseEnabled());
    platform_.advance(700);
    EXPECT_DOUBLE_EQ(first->view()->x(), home);

    press(screen.leftButton);
    platform_.advance(1000);
    EXPECT_EQ(levelSelect->page(), 1);
    EXPECT_EQ(shownLevels(*levelSelect), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(screen.leftButton->enabled());
    EXPECT_DOUBLE_EQ(first->view()->x(), home);
}

TEST_F(LevelSelectTest, BackTakesTheLevelSelectOffAndSecretRoomOpensTheDoor) {
    auto levelSelect = openLevelSelect();
    press(levelSelect->screen()->secretRoomButton);
    EXPECT_EQ(topName(), "DiamondDoorScreen");
    // The door still lies above, but the press goes straight to the button and needs no hit test.
    press(levelSelect->screen()->backButton);
    EXPECT_EQ(levelSelect->view()->parent(), nullptr);
}

}  // namespace
