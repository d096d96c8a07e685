#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room4() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room4");
    return folder;
}

class Room4PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room4PlaytestTest, FromTheCoverTheWalkthroughEndsWithScarabTwoAndLevel5Open) {
    const level_test::DataHome home("room4", 3);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room4(), home, GetParam());
    ASSERT_EQ(run.status, 0) << level_test::lastLine(run);

    level_test::expectLevelFinishedIn(home, 4, {2});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room4PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room4ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once with the musket close-up open, once with the book's buckles half undone.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room4(), {9, 37});
}

}  // namespace
