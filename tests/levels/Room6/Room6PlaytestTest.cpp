#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using level_test::DataHome;
using level_test::joined;
using level_test::Lines;
using level_test::read;
using playtest_runner::playtest;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room6() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room6");
    return folder;
}

std::string lastLine(const PlaytestRun& run) { return run.lines.empty() ? "" : run.lines.back(); }

// From the cover to the level select's second page (levels 4 to 6), where
// the first unfinished level is, and into level 6, its third button.
constexpr const char* INTO_LEVEL_6 =
    "wait 600\n"
    "press CoverScreen.playButton\n"
    "wait 1000\n"
    "press LevelButtonView[3].icons\n"
    "wait 1000\n";

class Room6PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room6PlaytestTest, FromTheCoverTheWalkthroughEndsWithBothScarabsAndLevel7Open) {
    const DataHome home("room6", 5);
    const PlaytestRun run = playtest(home.argument() + " --app --size " + GetParam(),
                                     INTO_LEVEL_6 + read(room6().folder / "Room6Walkthrough.playtest"));
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, 6, {4, 5});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room6PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The application killed with the dial lock half turned and started again on
// the same data home: Load brings the level back and the rest plays to the exit.
TEST(Room6ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    const Lines inputs = level_test::inputsOf(read(room6().shortestPlay()));
    const size_t stageEnd = 36;
    const DataHome home("room6", 5);
    const PlaytestRun first = playtest(home.argument() + " --app", INTO_LEVEL_6 + joined(inputs, 0, stageEnd));
    ASSERT_EQ(first.status, 0) << lastLine(first);
    const PlaytestRun resumed = playtest(
        home.argument() + " --app", std::string(INTO_LEVEL_6) + "press LoadSaveScreen.loadButton\nwait 1000\n" +
                                        joined(inputs, stageEnd, inputs.size()) + "expect event roomFinished\n");
    EXPECT_EQ(resumed.status, 0) << lastLine(resumed);
}

}  // namespace
