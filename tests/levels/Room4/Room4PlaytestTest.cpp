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

const level_test::LevelFolder& room4() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room4");
    return folder;
}

// From the cover through the level select, which opens on level 4's page, into level 4.
constexpr const char* INTO_LEVEL_4 =
    "wait 600\n"
    "press CoverScreen.playButton\n"
    "wait 1000\n"
    "press LevelButtonView[1].icons\n"
    "wait 1000\n";

std::string lastLine(const PlaytestRun& run) { return run.lines.empty() ? "" : run.lines.back(); }

class Room4PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room4PlaytestTest, FromTheCoverTheWalkthroughEndsWithScarabTwoAndLevel5Open) {
    const level_test::DataHome home("room4", 3);
    const PlaytestRun run = playtest(home.argument() + " --app --size " + GetParam(),
                                     INTO_LEVEL_4 + read(room4().folder / "Room4Walkthrough.playtest"));
    ASSERT_EQ(run.status, 0) << lastLine(run);

    platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
    Save::load();
    EXPECT_TRUE(Save::wasDiamondFound(2));
    EXPECT_TRUE(Save::isLevelFinished(4));
    EXPECT_TRUE(Save::isLevelAvailable(5));
    EXPECT_FALSE(Save::getRoomReplayData(4));
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room4PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room4ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    const Lines inputs = level_test::inputsOf(read(room4().shortestPlay()));
    // Once with the musket close-up open, once with the book's buckles half undone.
    for (size_t stageEnd : {9, 37}) {
        SCOPED_TRACE("killed after input " + std::to_string(stageEnd));
        const level_test::DataHome home("room4", 3);
        const PlaytestRun first = playtest(home.argument() + " --app", INTO_LEVEL_4 + joined(inputs, 0, stageEnd));
        ASSERT_EQ(first.status, 0) << lastLine(first);
        const PlaytestRun resumed = playtest(
            home.argument() + " --app", std::string(INTO_LEVEL_4) + "press LoadSaveScreen.loadButton\nwait 1000\n" +
                                            joined(inputs, stageEnd, inputs.size()) + "expect event roomFinished\n");
        EXPECT_EQ(resumed.status, 0) << lastLine(resumed);
    }
}

}  // namespace
