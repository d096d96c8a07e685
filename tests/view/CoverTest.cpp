/*
 * Drives the cover screen through the real menu: tests start the menu, wait for the cover, press
 * its buttons and look at the topmost view or the opened links. Time moves only by
 * headless.advance, which lets a fade be checked midway. Cover is also built directly where its
 * own state matters and not its place in the menu.
 */
#include "view/Cover.h"

#include <gtest/gtest.h>

#include "content/layouts/CoverScreen.h"
#include "content/layouts/LevelSelectScreen.h"
#include "content/layouts/OptionsScreen.h"
#include "menu/ShellTestSupport.h"
#include "platform/events/TouchEvent.h"

namespace {

using shell_test::press;
using shell_test::topOfMenu;

class CoverTest : public shell_test::ShellTest {};

TEST_F(CoverTest, FirstCoverFadesInOverHalfASecondAndALaterOneShowsAtOnce) {
    auto menu = startMenu();
    ASSERT_TRUE(waitForCover(*menu));
    auto* first = topOfMenu<CoverScreen>(*menu);
    // waitForCover returns while the fade is still in its first half.
    EXPECT_LT(first->alpha(), 0.5);
    headless.advance(250);
    EXPECT_GT(first->alpha(), 0.5);
    EXPECT_LT(first->alpha(), 1);
    // 250 + 300 = 550 ms, past the half second of the fade.
    headless.advance(300);
    EXPECT_DOUBLE_EQ(first->alpha(), 1);

    // A cover has been shown by now, so this one starts fully visible without any time passing.
    auto second = std::make_shared<Cover>(menu);
    menu->viewMenu()->addChild(second->view());
    EXPECT_DOUBLE_EQ(second->view()->alpha(), 1);
}

TEST_F(CoverTest, MoreGamesIsShownAndThePromotionPanelStaysHidden) {
    auto menu = startMenu();
    Cover cover(menu);
    const auto& screen = *cover.screen();
    EXPECT_TRUE(screen.moreGamesButton->enabled());
    EXPECT_TRUE(screen.moreGamesButton->visible());
    EXPECT_FALSE(screen.outNowButton->enabled());
    EXPECT_FALSE(screen.outNowButton_icon->enabled());
    EXPECT_TRUE(screen.playButton->enabled());
    EXPECT_TRUE(screen.optionsButton->enabled());
}

TEST_F(CoverTest, PlayAndOptionsOpenTheirViewsOverTheCover) {
    auto menu = startMenu();
    ASSERT_TRUE(waitForCover(*menu));
    auto* cover = topOfMenu<CoverScreen>(*menu);
    press(*cover->playButton);
    EXPECT_NE(topOfMenu<LevelSelectScreen>(*menu), nullptr);
    // Takes the level select off again, so that the cover is on top for the next press.
    menu->viewMenu()->removeChildAt(menu->viewMenu()->numChildren() - 1);
    ASSERT_EQ(topOfMenu<CoverScreen>(*menu), cover);
    press(*cover->optionsButton);
    EXPECT_NE(topOfMenu<OptionsScreen>(*menu), nullptr);
}

TEST_F(CoverTest, PlayThenBackOnTheLevelSelectUncoversTheSameCoverWithoutAFade) {
    auto menu = startMenu();
    ASSERT_TRUE(waitForCover(*menu));
    // Finishes the first fade, so that an alpha below 1 later on could only come from a new one.
    headless.advance(600);
    auto* cover = topOfMenu<CoverScreen>(*menu);
    press(*cover->playButton);
    auto* levelSelect = topOfMenu<LevelSelectScreen>(*menu);
    ASSERT_NE(levelSelect, nullptr);
    press(*levelSelect->backButton);
    EXPECT_EQ(topOfMenu<CoverScreen>(*menu), cover);
    EXPECT_DOUBLE_EQ(cover->alpha(), 1);
    // Gives a fade started by the return time to show.
    headless.advance(100);
    EXPECT_DOUBLE_EQ(cover->alpha(), 1);
    EXPECT_EQ(menu->viewOverlay()->numChildren(), 0u);
}

TEST_F(CoverTest, MoreGamesOpensThePublishersPage) {
    auto menu = startMenu();
    auto cover = std::make_shared<Cover>(menu);
    menu->viewMenu()->addChild(cover->view());
    // Set after the cover was built, so the link must be put together at the press.
    AdManager::moregames_id = "Ardo+Venn";
    press(*cover->screen()->moreGamesButton);
    ASSERT_EQ(headless.host().openedLinks.size(), 1u);
    EXPECT_NE(headless.host().openedLinks[0].find("Ardo+Venn"), std::string::npos);
}

}  // namespace
