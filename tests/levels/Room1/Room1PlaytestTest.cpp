#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using level_test::DataHome;
using level_test::lastLine;
using level_test::read;
using playtest_runner::playtest;
using playtest_runner::PlaytestRun;

// The shortest complete play and the walkthrough of tests/levels/Room1/.
const level_test::LevelFolder& room1() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room1");
    return folder;
}

class Room1PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room1PlaytestTest, WalkthroughByRealPressesReachesTheExit) {
    const PlaytestRun run = playtest(std::string("--room 1 --size ") + GetParam(), read(room1().walkthrough()));
    EXPECT_EQ(run.status, 0) << lastLine(run);
    // The press on the closed well before the guide's first tap stays in the stream.
    EXPECT_EQ(lastLine(run), room1().expectedReplayLine().value_or("").replace(11, 0, "030c"));
}

TEST_P(Room1PlaytestTest, FromTheCoverTheTutorialEndsWithDiamondZeroAndLevel2Open) {
    const DataHome home("room1");
    const PlaytestRun run = level_test::shortestPlayFromTheCover(room1(), home, GetParam());
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, 1, {0});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room1PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
// (Every other moment of resuming is rebuilt in process by the level harness.)
TEST(Room1ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once while the water is still to be given, once with the chest solved.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room1(), {10, 34});
}

}  // namespace
