#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/LevelTestSupport.h"
#include "levels/LevelPlay.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using level_test::DataHome;
using level_test::lastLine;
using playtest_runner::PlaytestRun;

// The shortest play and the walkthrough of tests/levels/Room2/.
const level_test::LevelFolder room2 = level_test::levelFolder("Room2");


class Room2PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room2PlaytestTest, WalkthroughFromTheCoverFindsDiamondOneAndOpensLevel3) {
    const DataHome home("room2", 1);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room2, home, GetParam());
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, 2, {1});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room2PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
// (Every other moment of resuming is rebuilt in process by the level harness.)
TEST(Room2ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once with the dials half set, once with the bow and arrow selected in the drawbridge view.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room2, {16, 30});
}

}  // namespace
