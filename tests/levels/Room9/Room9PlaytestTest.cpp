#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using level_test::DataHome;
using level_test::lastLine;
using playtest_runner::PlaytestRun;

constexpr int LEVEL = 9;

const level_test::LevelFolder& room9() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room9");
    return folder;
}

class Room9PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room9PlaytestTest, FromTheCoverTheWalkthroughByRealPressesFinishesTheLevelWithDiamond7) {
    const DataHome home("room9", LEVEL - 1);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room9(), home, GetParam());
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, LEVEL, {7});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room9PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The application killed and started again: a second run on the same data
// home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room9ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once with the fire half built, once with the pipes half swapped.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room9(), {18, 48});
}

}  // namespace
