#include <gtest/gtest.h>

#include <string>

#include "levels/LevelTestSupport.h"

namespace {

using level_test::lastLine;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room12() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room12");
    return folder;
}

class Room12PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room12PlaytestTest, FromTheCoverTheWalkthroughEndsWithScarabsNineAndTenAndLevel13Open) {
    const level_test::DataHome home("room12", 11);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room12(), home, GetParam());
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, 12, {9, 10});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room12PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room12ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once with the piano half played, once with the glass pieces just put into the window.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room12(), {28, 42});
}

}  // namespace
