#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using level_test::DataHome;
using level_test::lastLine;
using level_test::Lines;
using level_test::read;
using playtest_runner::playtest;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room8() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room8");
    return folder;
}

// Levels 1 to 7 finished in the home, as a player reaches level 8.
void finishTheLevelsBefore(const DataHome& home) {
    platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
    Save::resetForTests();  // the record of an earlier test stays in memory
    Save::load();
    for (int level = 1; level < 8; ++level) Save::makeLevelFinished(level);
    Save::makeLevelAvailable(8);
    Save::update();
}

// From the cover to the level select's third page, where level 8 is the middle button.
constexpr const char* INTO_LEVEL_8 =
    "wait 600\n"
    "press CoverScreen.playButton\n"
    "wait 1000\n"
    "press LevelButtonView[2].icons\n"
    "wait 1000\n";

Lines shortestPlayInputs() { return level_test::inputsOf(read(room8().shortestPlay())); }

class Room8PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room8PlaytestTest, WalkthroughByRealPressesReachesTheExit) {
    const PlaytestRun run =
        playtest(std::string("--room 8 --size ") + GetParam(), read(room8().folder / "Room8Walkthrough.playtest"));
    EXPECT_EQ(run.status, 0) << lastLine(run);
}

TEST_P(Room8PlaytestTest, FromTheCoverTheLevelEndsFinishedWithDiamondSixAndLevel9Open) {
    const DataHome home;
    finishTheLevelsBefore(home);
    const Lines inputs = shortestPlayInputs();
    const PlaytestRun run = level_test::playedFromTheCover(home, GetParam(), INTO_LEVEL_8, inputs);
    ASSERT_EQ(run.status, 0) << lastLine(run);

    platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
    Save::load();
    EXPECT_TRUE(Save::wasDiamondFound(6));
    EXPECT_TRUE(Save::isLevelFinished(8));
    EXPECT_TRUE(Save::isLevelAvailable(9));
    EXPECT_FALSE(Save::getRoomReplayData(8));
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room8PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The application killed in the middle of the level and started again: Load
// plays the rest of the shortest play to the exit.
TEST(Room8ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    const Lines inputs = shortestPlayInputs();
    // Once with the hammer half-way through the wall, once with the chest half turned.
    for (size_t stageEnd : {21, 42}) {
        SCOPED_TRACE("killed after input " + std::to_string(stageEnd));
        const DataHome home;
        finishTheLevelsBefore(home);
        const auto [first, resumed] = level_test::killedAndResumed(home, INTO_LEVEL_8, inputs, stageEnd);
        ASSERT_EQ(first.status, 0) << lastLine(first);
        EXPECT_EQ(resumed.status, 0) << lastLine(resumed);
    }
}

}  // namespace
