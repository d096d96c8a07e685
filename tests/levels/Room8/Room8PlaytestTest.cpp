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
using playtest_runner::playtest;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room8() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room8");
    return folder;
}

class Room8PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room8PlaytestTest, WalkthroughByRealPressesReachesTheExit) {
    const PlaytestRun run = playtest(std::string("--room 8 --size ") + GetParam(), read(room8().walkthrough()));
    EXPECT_EQ(run.status, 0) << lastLine(run);
}

TEST_P(Room8PlaytestTest, FromTheCoverTheLevelEndsFinishedWithDiamondSixAndLevel9Open) {
    const level_test::DataHome home("room8", 7);
    const PlaytestRun run = level_test::shortestPlayFromTheCover(room8(), home, GetParam());
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, 8, {6});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room8PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The application killed in the middle of the level and started again: Load
// plays the rest of the shortest play to the exit.
TEST(Room8ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once with the hammer half-way through the wall, once with the chest half turned.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room8(), {21, 42});
}

}  // namespace
