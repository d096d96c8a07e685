#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "tools/PlaytestRunner.h"

namespace {

using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room14() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room14");
    return folder;
}

class Room14PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room14PlaytestTest, FromTheCoverTheWalkthroughEndsWithScarabsTwelveAndThirteenAndLevel15Open) {
    const level_test::DataHome home("room14", 13);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room14(), home, GetParam());
    ASSERT_EQ(run.status, 0) << level_test::lastLine(run);

    level_test::expectLevelFinishedIn(home, 14, {12, 13});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room14PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room14ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Mid wall lock, with one ring turned through its model, and with the chain cut.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room14(), {12, 37, 55});
}

}  // namespace
