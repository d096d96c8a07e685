#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using level_test::lastLine;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room11() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room11");
    return folder;
}

using level_test::SKIP_RATING;

class Room11PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room11PlaytestTest, FromTheCoverTheWalkthroughFinishesTheLevelWithoutAScarabAndOpensLevel12) {
    const level_test::DataHome home("room11", 10);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room11(), home, GetParam(), SKIP_RATING);
    ASSERT_EQ(run.status, 0) << lastLine(run);
    for (const std::string& line : run.lines) EXPECT_NE(line.rfind("event found", 0), 0U) << line;

    level_test::expectLevelFinishedIn(home, 11, {});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room11PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room11ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once with the disk half turned, once with three of the statue's dials turned.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room11(), {27, 70}, SKIP_RATING);
}

}  // namespace
