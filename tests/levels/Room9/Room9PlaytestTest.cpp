#include <gtest/gtest.h>

#include <string>

#include "levels/LevelPlay.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "tools/PlaytestRunner.h"

namespace {

using level_test::Lines;
using level_test::read;
using playtest_runner::playtest;
using playtest_runner::PlaytestRun;

constexpr int LEVEL = 9;

const level_test::LevelFolder& room9() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room9");
    return folder;
}

std::string lastLine(const PlaytestRun& run) { return run.lines.empty() ? "" : run.lines.back(); }

// A data home whose player has finished every level before this one.
class HomeAtLevel9 : public level_test::DataHome {
public:
    HomeAtLevel9() : level_test::DataHome("room9") {
        platform::headless::HeadlessPlatform headless(1280, 720, path().string());
        // Nothing of an earlier home's record may come along.
        Save::resetForTests();
        Save::load();
        for (int level = 1; level < LEVEL; ++level) Save::makeLevelFinished(level);
        Save::makeLevelAvailable(LEVEL);
        Save::update();
    }
};

// From the cover through the level select, which opens on level 9's page
// (the third button of the third page), into the level.
constexpr const char* INTO_LEVEL_9 =
    "wait 600\n"
    "press CoverScreen.playButton\n"
    "wait 1000\n"
    "press LevelButtonView[3].icons\n"
    "wait 1000\n";

class Room9PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room9PlaytestTest, FromTheCoverTheWalkthroughByRealPressesFinishesTheLevelWithDiamond7) {
    const HomeAtLevel9 home;
    const PlaytestRun run = playtest(home.argument() + " --app --size " + GetParam(),
                                     INTO_LEVEL_9 + read(room9().folder / "Room9Walkthrough.playtest"));
    ASSERT_EQ(run.status, 0) << lastLine(run);

    platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
    Save::load();
    EXPECT_TRUE(Save::wasDiamondFound(7));
    EXPECT_TRUE(Save::isLevelFinished(LEVEL));
    EXPECT_TRUE(Save::isLevelAvailable(LEVEL + 1));
    EXPECT_FALSE(Save::getRoomReplayData(LEVEL));
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room9PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The application killed and started again: a second run on the same data
// home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room9ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    const Lines inputs = level_test::inputsOf(read(room9().shortestPlay()));
    // Once with the fire half built, once with the pipes half swapped.
    for (size_t stageEnd : {18, 48}) {
        SCOPED_TRACE("killed after input " + std::to_string(stageEnd));
        const HomeAtLevel9 home;
        const PlaytestRun run = level_test::killedAndResumed(home, INTO_LEVEL_9, inputs, stageEnd);
        EXPECT_EQ(run.status, 0) << lastLine(run);
    }
}

}  // namespace
