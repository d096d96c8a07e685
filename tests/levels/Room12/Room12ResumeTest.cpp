// Level 12 killed during and after its window puzzle and started again in a
// new process: every piece snapped in before the kill is back in its place,
// and the level plays on to its exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/LevelTestSupport.h"

namespace {

using level_test::joined;
using level_test::lastLine;
using level_test::Lines;
using playtest_runner::PlaytestRun;

const level_test::LevelFolder& room12() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room12");
    return folder;
}

Lines shortestPlay() { return level_test::inputsOf(level_test::read(room12().shortestPlay())); }

// How many inputs of the play come before the first that starts with start.
size_t inputsBefore(const Lines& inputs, const std::string& start) {
    return static_cast<size_t>(
        std::find_if(inputs.begin(), inputs.end(), [&](const auto& input) { return input.starts_with(start); }) -
        inputs.begin());
}

std::string piece(const char* kind, int k) { return std::string("Room12Window.") + kind + std::to_string(k); }

// What the window shows with the first `placed` pieces snapped in.
std::string expectPlaced(int placed) {
    std::string script;
    for (int k = 1; k <= 8; ++k) {
        const bool in = k <= placed;
        script += std::string(in ? "expect hidden " : "expect shown ") + piece("piece", k) + "\n";
        script += std::string(in ? "expect shown " : "expect hidden ") + piece("piecePlaced", k) + "\n";
    }
    const char* solved = placed == 8 ? "expect shown " : "expect hidden ";
    return script + solved + "Room12Window.secretOpen\n" + solved + "Room12Main.windowFixed\n";
}

TEST(Room12WindowResumeTest, KilledAfterOneFourOrEightDragsTheResumedWindowHasThemAndThePlayGoesOnToTheExit) {
    const Lines inputs = shortestPlay();
    const size_t firstDrag = inputsBefore(inputs, "drag ");
    ASSERT_LT(firstDrag + 8, inputs.size());
    const std::string into = level_test::intoLevelFromTheCover(12);
    for (int drags : {1, 4, 8}) {
        SCOPED_TRACE(std::to_string(drags) + " drags");
        const level_test::DataHome home("room12-resume", 11);
        const size_t cut = firstDrag + static_cast<size_t>(drags);
        const PlaytestRun first =
            playtest_runner::playtest(home.argument() + " --app", into + joined(inputs, 0, cut));
        ASSERT_EQ(first.status, 0) << lastLine(first);
        const PlaytestRun resumed = playtest_runner::playtest(
            home.argument() + " --app", into + "press LoadSaveScreen.loadButton\nwait 1000\n" + expectPlaced(drags) +
                                            joined(inputs, cut, inputs.size()) + "expect event roomFinished\n");
        ASSERT_EQ(resumed.status, 0) << lastLine(resumed);
        level_test::expectLevelFinishedIn(home, 12, {9, 10});
    }
}

TEST(Room12WindowResumeTest, KilledWithTheMatchTakenFromTheSolvedWindowTheResumedLevelHoldsItAndPlaysOn) {
    const Lines inputs = shortestPlay();
    const size_t matchTaken = inputsBefore(inputs, "press Room12Window.match\n") + 1;
    ASSERT_LE(matchTaken, inputs.size());
    level_test::expectResumeInANewProcessPlaysOnToTheExit(room12(), {matchTaken});
}

// A kill between the exit's tap (recorded) and the level's finish: the
// stream ends with that tap, and Load plays it through to the finish (inside
// the playback, so only the saved progress shows it).
TEST(Room12WindowResumeTest, KilledAtTheExitBeforeTheFinishWasSavedLoadFinishesTheLevel) {
    std::vector<uint8_t> stream;
    {
        level_test::LevelSession session(12);
        const auto live = session.playNewRoom();
        ASSERT_TRUE(live);
        const Lines inputs = shortestPlay();
        ASSERT_EQ(session.run(joined(inputs, 0, inputs.size())).status, 0);
        ASSERT_TRUE(live->finished());
        stream = live->replay().bytes();
    }
    const level_test::DataHome home("room12-exit", 11);
    {
        platform::headless::HeadlessPlatform headless(1280, 720, home.path().string());
        Save::storeRoomReplay(12, stream);
    }
    const PlaytestRun resumed = playtest_runner::playtest(
        home.argument() + " --app", level_test::intoLevelFromTheCover(12) +
                                        "press LoadSaveScreen.loadButton\nwait 3000\n");
    ASSERT_EQ(resumed.status, 0) << lastLine(resumed);
    level_test::expectLevelFinishedIn(home, 12, {9, 10});
}

}  // namespace
