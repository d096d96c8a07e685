// Level 9's rules that the shortest play does not reach: items that do not
// fit, the lock in another order, the bowl's close-up left and opened again,
// and a diamond found before.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "escapes/Room.h"
#include "game/GameMain.h"
#include "levels/LevelPlay.h"

namespace {

using level_test::Lines;
using playtest_runner::PlaytestRun;

// Reads the file again on each call, so a caller may change its copy, as the diamond test does
// when it removes an input.
Lines shortestPlay() {
    return level_test::inputsOf(level_test::read(level_test::levelFolder("Room9").shortestPlay()));
}

// The shortest play's inputs before the first one that is `input`.
std::string playUntil(const std::string& input) {
    const Lines play = shortestPlay();
    // The newline in the comparison makes the first line match as a whole: "item bowl" does not
    // stop at "item bowlFeather". Lines that follow in the same entry are ignored.
    const auto at = std::find_if(play.begin(), play.end(), [&](const std::string& line) { return line.starts_with(input + "\n"); });
    // An ASSERT cannot be used in a function that returns a value. If the input is missing, the
    // test is marked as failed and the whole play is returned.
    EXPECT_NE(at, play.end()) << input << " is not in the shortest play";
    // The input found is left out, so a script that follows starts just before it and has to give
    // that input itself if it wants it.
    return level_test::joined(play, 0, at - play.begin());
}

bool printed(const PlaytestRun& run, const std::string& line) {
    return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
}

// The check for an empty run is needed because back() on an empty vector is undefined.
std::string failureOf(const PlaytestRun& run) { return run.lines.empty() ? "" : run.lines.back(); }

// Starts a new room for each test, and playThen carries a test to its moment. Later calls of
// session.run go on from the state the earlier run left.
class Room9Test : public ::testing::Test {
protected:
    Room9Test() : session(9) { room = session.playNewRoom(); }

    // Plays the shortest play up to `input`, then `script`; fails the test on
    // the first failing command.
    PlaytestRun playThen(const std::string& input, const std::string& script) {
        // The play and the script go in as one run, so the lines returned include those printed
        // before the script began. A failure here does not end the test, and the caller's own
        // checks still run.
        const PlaytestRun run = session.run(playUntil(input) + script);
        EXPECT_EQ(run.status, 0) << failureOf(run);
        return run;
    }

    level_test::LevelSession session;
    // Kept so that a test can mark a diamond before playing or drop the room for a new one.
    std::shared_ptr<Room> room;
};

// The play stops just before the key is selected, so the key is already held and the hand alone
// decides: empty, the bowl or the key.
TEST_F(Room9Test, TheCabinetDoorOpensOnlyWithTheKeyWhichItUsesUp) {
    struct Case {
        const char* hand;
        bool opens;
    };
    for (const Case& c : {Case{"", false}, Case{"item bowl\n", false}, Case{"item key\n", true}}) {
        SCOPED_TRACE(std::string("hand: ") + c.hand);
        // Each hand needs an untouched level, since a run goes on from where the last one ended.
        // The room made by the fixture is dropped in the first round too.
        session.drop(room);
        room = session.playNewRoom();
        // The bowl is expected in the inventory in all three rounds: the door must not use it up
        // when it is the wrong item.
        const PlaytestRun run = playThen("item key", std::string(c.hand) + "press Room9Cabinet.cabinetDoor\nwait 1500\n" +
                                                         (c.opens ? "expect shown" : "expect hidden") +
                                                         " Room9Cabinet.openCabinet\nexpect item bowl\n");
        EXPECT_EQ(printed(run, "sound Room9_CabinetLocked"), !c.opens);
        EXPECT_EQ(printed(run, "sound Room9_CabinetUnlockOpen"), c.opens);
        EXPECT_EQ(printed(run, "message Inventory.remove.key"), c.opens);
    }
}

// Follows the pot through its stages. putLogs refuses the spark and the blower and takes the logs;
// logsPot refuses the blower and takes the spark; the fire refuses the bowl. The shown and hidden
// objects tell after each try whether the stage moved on.
TEST_F(Room9Test, EachStepOfTheFireTakesOnlyItsOwnItem) {
    // In the pot with logs, spark and blower in hand: every wrong item leaves
    // the step as it was and stays in the inventory.
    playThen("item logs",
             "item spark\npress Room9Pot.putLogs\nitem blower\npress Room9Pot.putLogs\n"
             "expect shown Room9Pot.putLogs\nexpect item spark\nexpect item blower\n"
             "item logs\npress Room9Pot.putLogs\nwait 1500\nexpect shown Room9Pot.logsPot\n"
             "item blower\npress Room9Pot.logsPot\nexpect hidden Room9Pot.fire\nexpect item blower\n"
             "item spark\npress Room9Pot.logsPot\nwait 1500\nexpect shown Room9Pot.fire\n"
             "item bowl\npress Room9Pot.fire\nexpect hidden Room9Pot.fireStrong\nexpect item bowl\n");
}

// Stops before the press on the closed cage, so the cage is down but still locked. The
// expectations reach objects of three views at once, because one event has to change its copy in
// each of them.
TEST_F(Room9Test, TheStrongFireLowersTheCageInEveryViewAndTheRagGoesFromBoth) {
    playThen("press Room9BirdCage.cageClosed",
             "expect shown Room9Main.cageDown\nexpect shown Room9BirdCage.cageDown\nexpect shown Room9Pot.cageDown\n"
             "expect hidden Room9Main.rag\nexpect hidden Room9BirdCage.rag\nexpect shown Room9BirdCage.cageClosed\n");
}

// Bowl and feather make bowlFeather, and that with ratTail makes bowlRatFeather. The feather is
// selected before the bowl and the rat tail before bowlFeather, to show that the order within a
// pair does not matter. The full glass fits neither the bowl nor bowlFeather and must still be
// held.
TEST_F(Room9Test, OnlyTheChainsPairsCombineWhicheverIsSelectedFirst) {
    // Pairs out of the chain's order only move the selection.
    const PlaytestRun run = playThen(
        "item bowl", "item bowl\nitem ratTail\nitem fullGlass\nexpect item bowl\nexpect item ratTail\n"
                     "item feather\nitem bowl\nwait 1000\nexpect item bowlFeather\n"
                     "item bowlFeather\nitem fullGlass\nexpect item bowlFeather\nexpect item fullGlass\n"
                     "item ratTail\nitem bowlFeather\nwait 1000\nexpect item bowlRatFeather\n");
    // Counts over the whole run, so a removal during the play before the script would show as
    // well.
    const auto count = [&](const std::string& line) { return std::count(run.lines.begin(), run.lines.end(), line); };
    EXPECT_EQ(count("message Inventory.remove.bowl"), 1);
    EXPECT_EQ(count("message Inventory.remove.ratTail"), 1);
    EXPECT_EQ(count("message Inventory.remove.fullGlass"), 0);
}

// From face 1 the answer 2, 5, 4, 6 takes 1, 4, 3 and 5 taps. Dial 3 gets ten more, one full turn,
// and dial 2 is left one tap short.
TEST_F(Room9Test, TheLockOpensAtTheLastAnswerInAnyOrderOfDialsAndAfterFullTurns) {
    std::string dials;
    // Only collects the presses as text; they are played later, as part of the script.
    const auto turn = [&](int dial, int taps) {
        for (int i = 0; i < taps; ++i) dials += "press Room9Lock.lock" + std::to_string(dial) + "\n";
    };
    turn(4, 5);
    turn(3, 3 + 10);
    turn(1, 1);
    turn(2, 3);
    // The lock view must still be open before the last press on dial 2. That press completes the
    // answer, and the view changes to the bird cage without another input.
    const PlaytestRun run =
        playThen("press Room9Lock.lock1", dials + "expect scene Room9Lock\npress Room9Lock.lock2\nwait 1500\n"
                                                  "expect scene Room9BirdCage\nexpect hidden Room9BirdCage.cageClosed\n"
                                                  "expect shown Room9BirdCage.key\nexpect shown Room9BirdCage.feather\n");
    // Each press prints one message: 5 for dial 4, 13 for dial 3, 1 for dial 1 and 3 + 1 for dial
    // 2, so 23.
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "message Combination.next"), 5 + 13 + 1 + 4);
    EXPECT_TRUE(printed(run, "sound Room9_BirdCageOpen"));
}

TEST_F(Room9Test, BackingOutOfTheBowlsCloseUpGivesTheBowlBackUntilTheDoorIsShown) {
    playThen("item bowlMagicZoom",
             "item bowlMagicZoom\nwait 1500\nexpect scene Room9BowlMagicZoom\n"
             "back\nwait 1500\nexpect scene Room9Pipes\nexpect item bowlMagicZoom\n"
             "item bowlMagicZoom\nwait 1500\npress Room9BowlMagicZoom.bowl\nwait 1500\nexpect scene Room9Door\n");
    // Run directly and not through playThen, which expects success: here the back command has to
    // fail. A separate run also keeps the earlier lines, where the bowl was given back once, out
    // of the check below.
    const PlaytestRun back = session.run("back\nwait 1500\n");
    EXPECT_NE(back.status, 0) << "the back button took a press in the door view";
    EXPECT_FALSE(printed(back, "message Inventory.add.bowlMagicZoom"));
    // The session can be used after the failed command, and the door view must still be the one
    // shown.
    EXPECT_EQ(session.run("expect scene Room9Door\n").status, 0);
}

TEST_F(Room9Test, ADiamondFoundBeforeIsNotInTheWoodAndTheLevelPlaysOnWithoutIt) {
    room->markDiamondAsFound(GameMain::DIAMOND_8);
    Lines play = shortestPlay();
    // A hidden diamond cannot be pressed, so this input is taken out of the play. The others keep
    // their order, and the level has to finish without it.
    std::erase_if(play, [](const std::string& line) { return line.starts_with("press Room9Wood.diamond\n"); });
    // The first expectation stands before any input, so it checks the state that the mark alone
    // produced.
    const PlaytestRun run = session.run("expect hidden Room9Wood.diamond\n" + level_test::joined(play, 0, play.size()) +
                                        "expect event roomFinished\n");
    EXPECT_EQ(run.status, 0) << failureOf(run);
    EXPECT_FALSE(printed(run, "event found"));
}

}  // namespace
