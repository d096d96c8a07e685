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

const level_test::LevelFolder& room3() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room3");
    return folder;
}

std::string walkthrough() { return read(room3().folder / "Room3Walkthrough.playtest"); }

using level_test::lastLine;

// From the cover through the level select into level 3, past the rating
// view that entering it always shows.
constexpr const char* INTO_LEVEL_3 =
    "wait 600\n"
    "press CoverScreen.playButton\n"
    "wait 1000\n"
    "press LevelButtonView[3].icons\n"
    "wait 1000\n";
constexpr const char* PAST_THE_RATING = "press RateScreen.skipButton\nwait 500\n";

class Room3PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room3PlaytestTest, WalkthroughByRealPressesReachesTheExit) {
    const PlaytestRun run = playtest(std::string("--room 3 --size ") + GetParam(), walkthrough());
    EXPECT_EQ(run.status, 0) << lastLine(run);
}

TEST_P(Room3PlaytestTest, FromTheCoverTheLevelIsFinishedAndLevel4Opens) {
    const DataHome home("room3", 2);
    const PlaytestRun run = playtest(home.argument() + " --app --size " + GetParam(),
                                     std::string(INTO_LEVEL_3) + PAST_THE_RATING + walkthrough());
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, 3, {});
    EXPECT_EQ(Save::diamondsCollected(), 0);
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room3PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The application killed in the middle of the level and started again: the
// second run chooses Load and plays the rest of the shortest play to the exit.
TEST(Room3ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    const Lines inputs = level_test::inputsOf(read(room3().shortestPlay()));
    // Once with the letter's close-up open, once with three of the clock's four circles pressed.
    for (size_t stageEnd : {9, 36}) {
        SCOPED_TRACE("killed after input " + std::to_string(stageEnd));
        const DataHome home("room3", 2);
        const PlaytestRun first =
            playtest(home.argument() + " --app", INTO_LEVEL_3 + std::string(PAST_THE_RATING) + joined(inputs, 0, stageEnd));
        ASSERT_EQ(first.status, 0) << lastLine(first);
        const PlaytestRun resumed =
            playtest(home.argument() + " --app", std::string(INTO_LEVEL_3) + "press LoadSaveScreen.loadButton\nwait 1000\n" +
                                                     PAST_THE_RATING + joined(inputs, stageEnd, inputs.size()) +
                                                     "expect event roomFinished\n");
        EXPECT_EQ(resumed.status, 0) << lastLine(resumed);
    }
}

}  // namespace
