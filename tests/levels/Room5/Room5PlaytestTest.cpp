#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room5() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room5");
    return folder;
}

class Room5PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room5PlaytestTest, FromTheCoverTheWalkthroughEndsWithScarabThreeAndLevel6Open) {
    const level_test::DataHome home("room5", 4);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room5(), home, GetParam());
    ASSERT_EQ(run.status, 0) << level_test::lastLine(run);

    level_test::expectLevelFinishedIn(home, 5, {3});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room5PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room5ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once with the paper's close-up open, once with two shield sets solved and the third half done.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room5(), {6, 29});
}

}  // namespace
