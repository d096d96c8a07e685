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

const level_test::LevelFolder& room5() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room5");
    return folder;
}

// From the cover through the level select, which opens on the page of levels 4 to 6, into level 5.
constexpr const char* INTO_LEVEL_5 =
    "wait 600\n"
    "press CoverScreen.playButton\n"
    "wait 1000\n"
    "press LevelButtonView[2].icons\n"
    "wait 1000\n";

std::string lastLine(const PlaytestRun& run) { return run.lines.empty() ? "" : run.lines.back(); }

class Room5PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room5PlaytestTest, FromTheCoverTheWalkthroughEndsWithScarabThreeAndLevel6Open) {
    const level_test::DataHome home("room5", 4);
    const PlaytestRun run = playtest(home.argument() + " --app --size " + GetParam(),
                                     INTO_LEVEL_5 + read(room5().folder / "Room5Walkthrough.playtest"));
    ASSERT_EQ(run.status, 0) << lastLine(run);

    platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
    Save::load();
    EXPECT_TRUE(Save::wasDiamondFound(3));
    EXPECT_TRUE(Save::isLevelFinished(5));
    EXPECT_TRUE(Save::isLevelAvailable(6));
    EXPECT_FALSE(Save::getRoomReplayData(5));
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room5PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room5ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    const Lines inputs = level_test::inputsOf(read(room5().shortestPlay()));
    // Once with the paper's close-up open, once with two shield sets solved and the third half done.
    for (size_t stageEnd : {6, 29}) {
        SCOPED_TRACE("killed after input " + std::to_string(stageEnd));
        const level_test::DataHome home("room5", 4);
        const PlaytestRun first = playtest(home.argument() + " --app", INTO_LEVEL_5 + joined(inputs, 0, stageEnd));
        ASSERT_EQ(first.status, 0) << lastLine(first);
        const PlaytestRun resumed = playtest(
            home.argument() + " --app", std::string(INTO_LEVEL_5) + "press LoadSaveScreen.loadButton\nwait 1000\n" +
                                            joined(inputs, stageEnd, inputs.size()) + "expect event roomFinished\n");
        EXPECT_EQ(resumed.status, 0) << lastLine(resumed);
    }
}

}  // namespace
