#include <gtest/gtest.h>

#include <string>

#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"

namespace {

using level_test::lastLine;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room10() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room10");
    return folder;
}

class Room10PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room10PlaytestTest, FromTheCoverTheWalkthroughEndsWithScarabEightAndLevel11Open) {
    const level_test::DataHome home("room10", 9);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room10(), home, GetParam());
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, 10, {8});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room10PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room10ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once with the matchbox half turned, once with two needles of the order pressed.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room10(), {20, 36});
}

}  // namespace
