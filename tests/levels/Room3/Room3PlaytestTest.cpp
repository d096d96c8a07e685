#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using level_test::DataHome;
using level_test::read;
using playtest_runner::playtest;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room3() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room3");
    return folder;
}

using level_test::lastLine;

using level_test::SKIP_RATING;

class Room3PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room3PlaytestTest, WalkthroughByRealPressesReachesTheExit) {
    const PlaytestRun run = playtest(std::string("--room 3 --size ") + GetParam(), read(room3().walkthrough()));
    EXPECT_EQ(run.status, 0) << lastLine(run);
}

TEST_P(Room3PlaytestTest, FromTheCoverTheLevelIsFinishedAndLevel4Opens) {
    const DataHome home("room3", 2);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room3(), home, GetParam(), SKIP_RATING);
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, 3, {});
    EXPECT_EQ(Save::diamondsCollected(), 0);
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room3PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The application killed in the middle of the level and started again: the
// second run chooses Load and plays the rest of the shortest play to the exit.
TEST(Room3ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once with the letter's close-up open, once with three of the clock's four circles pressed.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room3(), {9, 36}, SKIP_RATING);
}

}  // namespace
