#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "levels/LevelTestSupport.h"

namespace {

using level_test::lastLine;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room12() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room12");
    return folder;
}

class Room12PlaytestTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Room12PlaytestTest, FromTheCoverTheWalkthroughEndsWithScarabsNineAndTenAndLevel13Open) {
    const level_test::DataHome home("room12", 11);
    const PlaytestRun run = level_test::walkthroughFromTheCover(room12(), home, GetParam());
    ASSERT_EQ(run.status, 0) << lastLine(run);

    level_test::expectLevelFinishedIn(home, 12, {9, 10});
}

INSTANTIATE_TEST_SUITE_P(StageSizes, Room12PlaytestTest, ::testing::Values("1280x720", "1024x768"));

// The whole application killed and started again: a second run on the same
// data home chooses Load and plays the rest of the shortest play to the exit.
TEST(Room12ResumeTest, ResumeInANewProcessPlaysOnToTheExit) {
    // Once with the piano half played, once with the glass pieces just put into the window.
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room12(), {28, 42});
}

// Killed with the window mended and the match taken: the drags come back
// undone, and the player drags the pieces again before the match shows.
TEST(Room12ResumeTest, AfterTheDragsTheResumedLevelHasThemToDoAgain) {
    const level_test::Lines inputs = level_test::inputsOf(level_test::read(room12().shortestPlay()));
    const auto firstDrag = std::find_if(inputs.begin(), inputs.end(), [](const auto& input) {
                               return input.starts_with("drag ");
                           }) - inputs.begin();
    const auto matchTaken = std::find_if(inputs.begin(), inputs.end(), [](const auto& input) {
                                return input.starts_with("press Room12Window.match\n");
                            }) - inputs.begin();
    ASSERT_LT(matchTaken, static_cast<long>(inputs.size()));
    const std::string into = level_test::intoLevelFromTheCover(12);
    const level_test::DataHome home("room12", 11);
    const PlaytestRun first =
        playtest_runner::playtest(home.argument() + " --app", into + level_test::joined(inputs, 0, matchTaken + 1));
    ASSERT_EQ(first.status, 0) << lastLine(first);
    const PlaytestRun resumed = playtest_runner::playtest(
        home.argument() + " --app",
        into + "press LoadSaveScreen.loadButton\nwait 1000\nexpect hidden Room12Window.match\n"
               "expect hidden Room12Main.windowFixed\nexpect shown Room12Window.piece1\n" +
            level_test::joined(inputs, firstDrag, matchTaken + 1) +
            level_test::joined(inputs, matchTaken + 1, inputs.size()) + "expect event roomFinished\n");
    EXPECT_EQ(resumed.status, 0) << lastLine(resumed);
}

}  // namespace
