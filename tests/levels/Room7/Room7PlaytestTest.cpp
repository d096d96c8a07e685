#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using level_test::joined;
using level_test::Lines;
using level_test::read;
using playtest_runner::playtest;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room7() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room7");
    return folder;
}

// From the cover to the level select, which opens on the page of levels 7 to
// 9, and a press on level 7.
constexpr const char* TO_LEVEL_7 =
    "wait 600\n"
    "press CoverScreen.playButton\n"
    "wait 1000\n"
    "press LevelButtonView[1].icons\n"
    "wait 1000\n";
// Entering level 7 shows the rating view, which is skipped.
constexpr const char* SKIP_RATING =
    "press RateScreen.skipButton\n"
    "wait 1000\n";

std::string lastLine(const PlaytestRun& run) { return run.lines.empty() ? "" : run.lines.back(); }

class Room7PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room7PlaytestTest, FromTheCoverTheWalkthroughFinishesTheLevelAndOpensLevel8) {
    const level_test::DataHome home("room7", 6);
    const PlaytestRun run = playtest(home.argument() + " --app --size " + GetParam(),
                                     std::string(TO_LEVEL_7) + SKIP_RATING + read(room7().folder / "Room7Walkthrough.playtest"));
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, 7, {});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room7PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room7ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    const Lines inputs = level_test::inputsOf(read(room7().shortestPlay()));
    // Once with the tile puzzle half solved, once with the lantern placed at the crane.
    for (size_t stageEnd : {30, 52}) {
        SCOPED_TRACE("killed after input " + std::to_string(stageEnd));
        const level_test::DataHome home("room7", 6);
        const PlaytestRun first = playtest(home.argument() + " --app", std::string(TO_LEVEL_7) + SKIP_RATING + joined(inputs, 0, stageEnd));
        ASSERT_EQ(first.status, 0) << lastLine(first);
        const PlaytestRun resumed = playtest(
            home.argument() + " --app", std::string(TO_LEVEL_7) + "press LoadSaveScreen.loadButton\nwait 1000\n" + SKIP_RATING +
                                            joined(inputs, stageEnd, inputs.size()) + "expect event roomFinished\n");
        EXPECT_EQ(resumed.status, 0) << lastLine(resumed);
    }
}

}  // namespace
