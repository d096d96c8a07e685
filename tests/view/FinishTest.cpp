/*
 * Checks the dialog shown at the end of the game, whose buttons and guide's line depend on the
 * saved secret room flag. Each test opens the dialog on the menu layer, presses at most one button
 * and reads the result from the layer's top views and from the links the headless host has noted.
 */
#include "view/Finish.h"

#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "content/layouts/FinishScreen.h"

namespace {

class FinishTest : public DialogTest, public ::testing::Test {};

TEST_F(FinishTest, FaceFollowsTheSecretRoomFlag) {
    struct {
        bool opened;
        const char* feedbackKey;
    } cases[] = {{true, "feedbackFinish"}, {false, "feedbackFinishDiamonds"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        // The flag is set before the dialog is built, and a new dialog is opened for each case.
        Save::setSecretRoomOpened(c.opened);
        auto finish = open<Finish>();
        const auto& screen = *finish->screen();
        EXPECT_EQ(screen.proceedButton->visible(), c.opened);
        EXPECT_EQ(screen.wellDone->visible(), c.opened);
        EXPECT_EQ(screen.secretRoomButton->visible(), !c.opened);
        EXPECT_EQ(screen.secretRoomButton->enabled(), !c.opened);
        EXPECT_EQ(bubbleLine(screen), feedback(c.feedbackKey));
    }
}

TEST_F(FinishTest, ProceedLeadsToTheCoverAndThePageOfMoreGames) {
    Save::setSecretRoomOpened(true);
    auto finish = open<Finish>();
    press(finish->screen()->proceedButton);
    EXPECT_FALSE(onMenuLayer(finish->screen()));
    EXPECT_EQ(topName(), "CoverScreen");
    // Stops the test on a wrong count, since the next line reads element 0.
    ASSERT_EQ(platform_.host().openedLinks.size(), 1u);
    EXPECT_NE(platform_.host().openedLinks[0].find("developer"), std::string::npos);
}

TEST_F(FinishTest, SecretRoomLeadsToTheDoorOverANewCover) {
    auto finish = open<Finish>();
    press(finish->screen()->secretRoomButton);
    EXPECT_FALSE(onMenuLayer(finish->screen()));
    const auto& layer = *menu_->viewMenu();
    // With fewer than two views the index below, the count less 2, would be negative.
    ASSERT_GE(layer.numChildren(), 2u);
    EXPECT_EQ(layer.getChildAt(static_cast<int>(layer.numChildren()) - 2)->name(), "CoverScreen");
    EXPECT_EQ(topName(), "DiamondDoorScreen");
    EXPECT_TRUE(platform_.host().openedLinks.empty());
}

}  // namespace
