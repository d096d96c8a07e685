#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using level_test::DataHome;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room6() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room6");
    return folder;
}

using level_test::lastLine;


class Room6PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room6PlaytestTest, FromTheCoverTheWalkthroughEndsWithBothScarabsAndLevel7Open) {
    const DataHome home("room6", 5);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room6(), home, GetParam());
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, 6, {4, 5});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room6PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The application killed with the dial lock half turned and started again on
// the same data home: Load brings the level back and the rest plays to the exit.
TEST(Room6ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room6(), {36});
}

}  // namespace
