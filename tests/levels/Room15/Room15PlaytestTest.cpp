#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using level_test::lastLine;
using level_test::read;
using level_test::SKIP_RATING;
using playtest_runner::playtest;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room15() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room15");
    return folder;
}

// The last level's exit ends the regular game: the finish view shows over it.
constexpr const char* FINISH_VIEW =
    "wait 1500\n"
    "expect shown FinishScreen.secretRoomButton\n"
    "expect hidden FinishScreen.proceedButton\n";

// The data home of a player who finished levels 1 to 14 and found every
// scarab but scarab 14, the one of level 15.
void allScarabsButLevel15sIn(const level_test::DataHome& home) {
    platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
    Save::resetForTests();
    Save::load();
    for (int diamond = 0; diamond < 14; ++diamond) Save::addDiamondDiscovery(diamond);
    Save::update();
}

void expectLevel15FinishedIn(const level_test::DataHome& home) {
    platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
    Save::resetForTests();
    Save::load();
    EXPECT_TRUE(Save::isLevelFinished(15));
    EXPECT_TRUE(Save::wasDiamondFound(14));
    EXPECT_FALSE(Save::getRoomReplayData(15));
}

class Room15PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room15PlaytestTest, FromTheCoverTheWalkthroughEndsWithScarabFourteenAndTheFinishView) {
    const level_test::DataHome home("room15", 14);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room15(), home, GetParam(), SKIP_RATING, FINISH_VIEW);
    ASSERT_EQ(run.status, 0) << lastLine(run);

    expectLevel15FinishedIn(home);
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room15PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// With scarab 14 the fifteenth, the finish view's door stands open and leads
// into the secret level.
TEST(Room15FinishTest, TheFifteenthScarabOpensTheSecretRoomDoorFromTheFinishView) {
    const level_test::DataHome home("room15-door", 14);
    allScarabsButLevel15sIn(home);
    const level_test::Lines inputs = level_test::inputsOf(read(room15().folder / "Room15ShortestPlay.playtest"));
    const PlaytestRun run = playtest(home.argument() + " --app",
                                     level_test::intoLevelFromTheCover(15) + SKIP_RATING +
                                         level_test::joined(inputs, 0, inputs.size()) + FINISH_VIEW +
                                         "press FinishScreen.secretRoomButton\n"
                                         "wait 1000\n"
                                         "expect shown DiamondDoorScreen.openDoor\n"
                                         "press DiamondDoorScreen.openDoor\n"
                                         "wait 1000\n"
                                         "expect shown OverlayView.buttonMenu\n");
    ASSERT_EQ(run.status, 0) << lastLine(run);

    platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
    Save::resetForTests();
    Save::load();
    EXPECT_EQ(Save::diamondsCollected(), 15);
    EXPECT_TRUE(Save::getSecretRoomOpened());
}

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room15ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // With the arrows half turned, with the chest's dials half set, and with a
    // letter selected halfway through the swaps.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room15(), {25, 75, 128}, SKIP_RATING);
}

}  // namespace
