/*
 * Plays level 8 from stored inputs and checks moments the shortest play passes by.
 * shortestPlayUpTo supplies the opening part of that play, a test appends its own commands, and
 * one session.run call takes the joined text. Cases in the table carry their expectations inside
 * the script, so the run's status is their verdict. The fixture tests also search the printed
 * lines, for messages that must be absent or come a fixed number of times. A new room has to be
 * started before the run, because the inputs count from the level's beginning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "levels/LevelTestSupport.h"
#include "levels/LevelPlay.h"

namespace {

using level_test::Lines;
using level_test::PlaytestRun;

// The shortest play of level 8 as far as its first `count` inputs.
std::string shortestPlayUpTo(size_t count) {
    // The play is read from its file on each call, so a count means a position in the file as it
    // stands: 18 gives the inputs with indexes 0 to 17. An input added to or removed from the play
    // shifts the moment of every larger count used below.
    const Lines inputs = level_test::inputsOf(level_test::read(level_test::levelFolder("Room8").shortestPlay()));
    return level_test::joined(inputs, 0, count);
}

// Compares whole lines, so a line that merely starts with the text is no match. Checks for absence
// depend on this text being exactly what a run would print.
bool printed(const PlaytestRun& run, const std::string& line) {
    return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
}

// std::count returns a signed difference type; the cast lets the result be compared with plain int
// literals.
int countOf(const PlaytestRun& run, const std::string& line) {
    return static_cast<int>(std::count(run.lines.begin(), run.lines.end(), line));
}

// One row of the table: a moment in the shortest play and what to try there. The name becomes part
// of the test's name, so it has to be unique and made of letters, digits and underscores.
struct EdgeCase {
    const char* name;
    size_t playedInputs;  // of the shortest play, before the case's own commands
    // Commands, one to a line and each ended by a newline, since the text is appended to the
    // played inputs as it is.
    const char* script;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EdgeCase. Without it a failing case would be reported as the raw bytes of the struct.
void PrintTo(const EdgeCase& edgeCase, std::ostream* out) { *out << edgeCase.name; }

// Each case plays the shortest play up to its moment, then checks by real presses.
const EdgeCase EDGE_CASES[] = {
    {"WindowLockRefusesAnEmptyHandAndOpensWithTheKey", 62,
     "press Room8BackWall.unlockWindow\nexpect sound Room8_WindowLocked\nwait 1500\n"
     "expect shown Room8BackWall.unlockWindow\nexpect hidden Room8BackWall.window\nexpect item key\n"
     "item key\npress Room8BackWall.unlockWindow\nexpect sound Room8_UnlockWindowOpen\nwait 1500\n"
     "expect hidden Room8BackWall.unlockWindow\nexpect shown Room8BackWall.windowOpen\n"
     "expect shown Room8BackWall.window\n"},
    {"BrickStagesNeedTheSelectedHammerWhichTheThirdBlowUsesUp", 18,
     "press Room8RightWall.bricks1\nwait 1500\nexpect shown Room8RightWall.bricks1\nexpect hidden Room8RightWall.bricks2\n"
     "item hammer\npress Room8RightWall.bricks1\nexpect sound Common_StoneHammerSmash\nwait 1500\n"
     "expect hidden Room8RightWall.bricks1\nexpect shown Room8RightWall.bricks2\nexpect item hammer\n"
     "press Room8RightWall.bricks2\nwait 1500\nexpect shown Room8RightWall.bricks3\nexpect item hammer\n"
     "press Room8RightWall.bricks3\nexpect message Inventory.remove.hammer\nwait 1500\n"
     "expect shown Room8RightWall.bricks4\n"},
    {"EitherHammerPartAloneIsOnlySelectedBothMakeTheHammer", 15,
     "item hammerHilt\nwait 1000\nexpect message Inventory.select.hammerHilt\nexpect item hammerHead\n"
     "item hammerHead\nwait 1000\nexpect message Inventory.deselect.hammerHilt\nexpect item hammer\n"},
    {"NineTapsBringADialBackToItsStartFace", 30,
     "press Room8Chest.lock3\npress Room8Chest.lock3\npress Room8Chest.lock3\npress Room8Chest.lock3\n"
     "press Room8Chest.lock3\npress Room8Chest.lock3\npress Room8Chest.lock3\npress Room8Chest.lock3\n"
     "expect shown Room8Chest.lock3_s9\npress Room8Chest.lock3\nexpect shown Room8Chest.lock3_s1\n"
     "expect hidden Room8Chest.lock3_s9\nexpect hidden Room8Main.chestOpen\n"},
    {"TheOpenChestsDialsTurnNoMoreAndTheMainViewShowsItOpen", 56,
     "expect shown Room8Main.chestOpen\ntap Room8Chest.lock1\nexpect shown Room8Chest.lock1_s7\n"
     "expect hidden Room8Chest.lock1_s8\n"},
    {"TakingTheHammerHeadTakesItOffTheMainView", 14, "expect hidden Room8Main.hammerHead\n"},
};

// GoogleTest builds a new fixture for each parameter, so each case gets its own session and
// nothing played in one case reaches the next.
class Room8EdgeCaseTest : public ::testing::TestWithParam<EdgeCase> {
protected:
    level_test::LevelSession session{8};
};

// In the dial case, for example, 30 inputs are played, eight presses bring lock3 to face 9 and the
// ninth brings back face 1. A failed expectation in the script gives a non-zero status.
TEST_P(Room8EdgeCaseTest, Holds) {
    ASSERT_TRUE(session.playNewRoom());
    const PlaytestRun run = session.run(shortestPlayUpTo(GetParam().playedInputs) + GetParam().script);
    EXPECT_EQ(run.status, 0) << level_test::lastLine(run);
}

// The generator puts the case's name in the test's name; the default would be the row's index,
// which changes when rows are moved.
INSTANTIATE_TEST_SUITE_P(Room8, Room8EdgeCaseTest, ::testing::ValuesIn(EDGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

class Room8Test : public ::testing::Test {
protected:
    level_test::LevelSession session{8};
};

// Stops at 60 inputs, two before the point where the table's window case finds the lock ready. The
// commands are taps because nothing is expected to answer them, and the wait leaves time for a
// late reaction to be printed.
TEST_F(Room8Test, LockAndWindowTakeNoTapsUntilTheBricksAndTheKeyBringThem) {
    ASSERT_TRUE(session.playNewRoom());
    const PlaytestRun run =
        session.run(shortestPlayUpTo(60) + "tap Room8BackWall.unlockWindow\ntap Room8BackWall.window\nwait 1500\n");
    // A run that broke off early would also lack the messages below, so the absence checks count
    // only after a status of 0.
    ASSERT_EQ(run.status, 0) << level_test::lastLine(run);
    EXPECT_FALSE(printed(run, "message Room8BackWall.unlockWindow.used.emptyHanded"));
    EXPECT_FALSE(printed(run, "message Room8BackWall.window.used.emptyHanded"));
    EXPECT_FALSE(printed(run, "event roomFinished"));
}

TEST_F(Room8Test, TheBrokenWallGivesItsBricksOnce) {
    ASSERT_TRUE(session.playNewRoom());
    const PlaytestRun run = session.run(shortestPlayUpTo(23) + "press Room8RightWall.bricks4\nwait 1500\n");
    ASSERT_EQ(run.status, 0) << level_test::lastLine(run);
    // Both counts cover the whole run, the shortest play's part included. Two used messages show
    // that the wall still answers the second press, so the single add message means it had no more
    // bricks to give, not that the tap was lost.
    EXPECT_EQ(countOf(run, "message Inventory.add.bricks"), 1);
    EXPECT_EQ(countOf(run, "message Room8RightWall.bricks4.used.emptyHanded"), 2);
}

TEST_F(Room8Test, ADiamondFoundBeforeIsHiddenSilentlyAndCannotBeTaken) {
    const auto room = session.playNewRoom();
    ASSERT_TRUE(room);
    // The mark has to be set before the run, whose first command already expects the diamond to be
    // hidden.
    room->markDiamondAsFound(6);  // as the shell does for a diamond of its record
    const PlaytestRun run = session.run("expect hidden Room8LeftWall.diamond\n" + shortestPlayUpTo(1) +
                                        "tap Room8LeftWall.diamond\nwait 1500\n");
    ASSERT_EQ(run.status, 0) << level_test::lastLine(run);
    EXPECT_FALSE(printed(run, "event found"));
    EXPECT_FALSE(printed(run, "sound Common_DiamondPickup"));
    EXPECT_FALSE(printed(run, "message Room8LeftWall.diamond.used.emptyHanded"));
}

}  // namespace
