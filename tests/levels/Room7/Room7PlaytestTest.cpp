#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room7() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room7");
    return folder;
}

using level_test::SKIP_RATING;

using level_test::lastLine;

class Room7PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room7PlaytestTest, FromTheCoverTheWalkthroughFinishesTheLevelAndOpensLevel8) {
    const level_test::DataHome home("room7", 6);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room7(), home, GetParam(), SKIP_RATING);
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, 7, {});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room7PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room7ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once with the tile puzzle half solved, once with the lantern placed at the crane.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room7(), {30, 52}, SKIP_RATING);
}

}  // namespace
