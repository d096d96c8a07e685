#include <gtest/gtest.h>

#include <string>

#include "levels/LevelTestSupport.h"

namespace {

using level_test::lastLine;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room13() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room13");
    return folder;
}

class Room13PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room13PlaytestTest, FromTheCoverTheWalkthroughEndsWithScarabElevenAndLevel14Open) {
    const level_test::DataHome home("room13", 12);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room13(), home, GetParam());
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, 13, {11});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room13PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room13ResumeInANewProcessTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once with five tiles of the sequence pressed, once with the mechanism's dials half turned.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room13(), {24, 68});
}

}  // namespace
