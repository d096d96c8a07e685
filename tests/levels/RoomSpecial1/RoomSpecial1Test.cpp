// The secret level's own rotation sequence, its seeded starts and its
// composed steps (the kite, the sword altar, the cogs), played in process
// from the shortest play's inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/RoomSpecial1/RoomSpecial1DoorSwap.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Shield.h"
#include "escapes/Inventory.h"
#include "game/levels/RoomSpecial1/RoomSpecial1.h"
#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"

namespace {

using level_test::Lines;
using Names = std::vector<std::string>;

// A player for the secret level. Each object is a game of its own from the start, which is why the
// tests create one per case instead of resetting it.
class Play : public level_test::LevelPlayer {
public:
    Play() : LevelPlayer(level_test::levelFolder("RoomSpecial1")) {}

    // The index and the type belong together: at() throws for an index past the end, and the cast
    // gives a null pointer if the scene is of another type.
    template <class Document>
    std::shared_ptr<Document> scene(size_t index) const {
        return std::dynamic_pointer_cast<Document>(room->scenes().at(index));
    }

    // The messages a run printed that start with prefix.
    static Lines linesStartingWith(const Lines& lines, const std::string& prefix) {
        // Keeps the order and the repeats, so the result can be compared with an exact list of
        // sounds.
        Lines found;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                     [&prefix](const std::string& line) { return line.starts_with(prefix); });
        return found;
    }
};

// Ends with the dot, so an object's name can be appended directly.
const char* const LOCK = "RoomSpecial1RotationLock.";

// Turns names into inputs: "button3" on LOCK becomes "press RoomSpecial1RotationLock.button3". The
// document has to be passed with its dot.
Lines pressesOn(const std::string& document, const Names& objects) {
    Lines presses;
    for (const std::string& object : objects) presses.push_back("press " + document + object);
    return presses;
}

// The two seeded puzzles start where seed 101 puts them, every game and every replay.
TEST(RoomSpecial1SeedTest, SeedOneHundredAndOneStartsTheSwapDoorAndTheShieldInTheirPublishedPlaces) {
    Play level;
    const auto swap = level.scene<RoomSpecial1DoorSwap>(3);
    // A document that no level has touched still has each slice in its own place, so its
    // coordinates serve as the sixteen places.
    const auto unshuffled = level_test::makeDocument<RoomSpecial1DoorSwap>();
    // Read as place to slice, both from 0: place 0 holds slice 4 and place 7 holds slice 0. Each
    // slice occurs once, and none starts in its own place.
    const int sliceAtPlace[16] = {4, 10, 12, 1, 8, 13, 2, 0, 15, 14, 6, 3, 11, 9, 7, 5};
    for (int place = 0; place < 16; ++place) {
        SCOPED_TRACE("place " + std::to_string(place));
        const auto& slice = swap->swap_sliceCollection[sliceAtPlace[place]];
        EXPECT_EQ(slice->x(), unshuffled->swap_sliceCollection[place]->x());
        EXPECT_EQ(slice->y(), unshuffled->swap_sliceCollection[place]->y());
    }
    const auto shield = level.scene<RoomSpecial1Shield>(10);
    // In quarter turns, so 3 stands for 270 degrees. No rotator starts at 0, which means that each
    // of the six needs turning.
    const int quarterTurns[6] = {1, 2, 3, 2, 1, 3};
    for (size_t r = 0; r < 6; ++r)
        EXPECT_DOUBLE_EQ(shield->rotatorCollection[r]->rotation(), quarterTurns[r] * 90.0) << "rotator" << r + 1;
}

// Each press counts its button and the lever shown at that moment; the last
// six presses decide, whatever came before.
TEST(RoomSpecial1RotationTest, TheLockOpensOnThePressThatCompletesTheAnswerWhateverCameBefore) {
    // Six button presses with two lever switches between them. The lever starts on big, and
    // pressing the lever that is shown changes to the other. So button3 and button2 count with
    // big, then button3, button4 and button1 with small, and the last button1 with big again. The
    // lever presses take no place among the six.
    const Names answer = {"button3", "button2", "leverBig", "button3", "button4", "button1", "leverSmall", "button1"};
    struct Case {
        const char* what;
        Names before;
    };
    const Case cases[] = {
        {"the answer alone", {}},
        {"a wrong press first", {"button4"}},
        {"the answer with the other lever first", {"leverBig", "button3", "button2", "leverSmall"}},
        {"the same button twice", {"button3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play level;
        // This playUntil also plays the input it is given, so the lever is in the lock when the
        // buttons are pressed.
        level.playUntil("press RoomSpecial1RotationLock.placeLever");
        Names presses = c.before;
        presses.insert(presses.end(), answer.begin(), answer.end());
        const Lines taps = pressesOn(LOCK, presses);
        // Everything but the last press goes first, so that the key can be checked as hidden right
        // before the press that has to open the lock.
        level.play(Lines(taps.begin(), taps.end() - 1));
        EXPECT_FALSE(level.shown("RoomSpecial1RotationLock.key"));
        level.play({taps.back()});
        EXPECT_TRUE(level.shown("RoomSpecial1RotationLock.key"));
        EXPECT_TRUE(level.shown("RoomSpecial1RotationLock.keySlot"));
        // Solving sets both rotators to 0 and does not leave them where the presses turned them:
        // the extra button4 adds 270 degrees to the big one, yet the result is the same in all
        // cases.
        EXPECT_DOUBLE_EQ(level.object("RoomSpecial1RotationLock.rotatorBig")->rotation(), 0);
        EXPECT_DOUBLE_EQ(level.object("RoomSpecial1RotationLock.rotatorSmall")->rotation(), 0);
    }
}

TEST(RoomSpecial1RotationTest, TheLeverChoosesTheRotatorAndPressesBeforeItIsSetTurnNothingAndLeaveTheWindow) {
    Play level;
    level.playUntil("item lever");
    const auto big = level.object("RoomSpecial1RotationLock.rotatorBig");
    const auto small = level.object("RoomSpecial1RotationLock.rotatorSmall");
    // No lever yet: the lever item stays selected on a button, and nothing turns.
    level.run("item lever\nwait 100\n");
    // The answer's six buttons without its lever switches. They must not solve the lock, and they
    // stay in the record of presses without spoiling a later answer.
    level.play(pressesOn(LOCK, {"button3", "button2", "button3", "button4", "button1", "button1"}));
    EXPECT_DOUBLE_EQ(big->rotation(), 0);
    EXPECT_DOUBLE_EQ(small->rotation(), 0);
    EXPECT_FALSE(level.shown("RoomSpecial1RotationLock.key")) << "no lever: the same presses are other values";
    level.play({"item lever", std::string("press ") + LOCK + "placeLever"});
    // With the lever placed and big shown, button4 turns the big rotator to 270 and leaves the
    // small one alone.
    level.play(pressesOn(LOCK, {"button4"}));
    EXPECT_DOUBLE_EQ(big->rotation(), 270);
    EXPECT_DOUBLE_EQ(small->rotation(), 0);
    // Pressing leverBig brings up leverSmall, so button2 now turns the small rotator by 90 while
    // the big one stays at 270.
    level.play(pressesOn(LOCK, {"leverBig", "button2"}));
    EXPECT_DOUBLE_EQ(big->rotation(), 270);
    EXPECT_DOUBLE_EQ(small->rotation(), 90);
    // The hall's lever pair follows the lock's, with no message of its own.
    EXPECT_TRUE(level.shown("RoomSpecial1Hub.leverSmall"));
    EXPECT_FALSE(level.shown("RoomSpecial1Hub.leverBig"));
    // Brings the big lever back, which the answer below needs for its first two buttons. The lines
    // returned are searched for hub messages, because the change there must not look like a tap on
    // the hub's own lever.
    const Lines switched = level.play(pressesOn(LOCK, {"leverSmall"}));
    EXPECT_TRUE(level.shown("RoomSpecial1Hub.leverBig"));
    EXPECT_EQ(Play::linesStartingWith(switched, "message RoomSpecial1Hub."), Lines{});
    // Six presses after those still solve it.
    level.play(pressesOn(LOCK, {"button3", "button2", "leverBig", "button3", "button4", "button1", "leverSmall", "button1"}));
    EXPECT_TRUE(level.shown("RoomSpecial1RotationLock.key"));
    // Solved: neither the buttons nor the lever take a player's tap.
    for (const char* part : {"button1", "leverBig"})
        EXPECT_FALSE(level.object(std::string(LOCK) + part)->mouseEnabled()) << part;
}

// The block alone, wired on a picture of the level that nothing else wires.
TEST(RoomSpecial1RotationTest, AnEmptyAnswerSolvesAtTheFirstAcceptedPressAndOnlyOnce) {
    Play level;
    // The sequence block is a method of this level's own room class, so the pointer to the general
    // room has to be cast first.
    const auto room = std::dynamic_pointer_cast<RoomSpecial1>(level.room);
    ASSERT_TRUE(room);
    int solved = 0;
    // With no answer to match, the record of presses fits as soon as one press is accepted. The
    // callback counts its calls, so the second tap shows whether a solved block stays solved.
    room->customActionRotationSequence({level.object("RoomSpecial1RotationHint.hint")}, {}, {}, {}, {},
                                       [&solved] { ++solved; });
    level.play({"tap RoomSpecial1RotationHint.hint", "tap RoomSpecial1RotationHint.hint"});
    EXPECT_EQ(solved, 1);
}

TEST(RoomSpecial1RotationTest, PlacingTheLeverPlaysItsPutAndItsSwitchSoundASwitchOnlyTheSwitch) {
    Play level;
    level.playUntil("item lever");
    // The play before this ends with the lever selected, so the press can follow at once. Its
    // lines alone are checked: first the sound of putting the lever in, then that of the switch,
    // since placing it also runs the switch step.
    const Lines placed = level.play({std::string("press ") + LOCK + "placeLever"});
    EXPECT_EQ(Play::linesStartingWith(placed, "sound "), (Lines{"sound RoomSpecial1_LeverPut", "sound RoomSpecial1_Lever"}));
    const Lines switched = level.play({std::string("press ") + LOCK + "leverBig"});
    EXPECT_EQ(Play::linesStartingWith(switched, "sound "), Lines{"sound RoomSpecial1_Lever"});
}

TEST(RoomSpecial1ItemsTest, AnItemWhereItDoesNotBelongChangesNothingAndStaysSelected) {
    struct Case {
        // The input to play up to, the item to hold and the object to tap with it. "back" occurs
        // more than once in the play, so the loop asks for its third occurrence; the other inputs
        // are taken at their first.
        std::string until, item, target;
    };
    const Case cases[] = {
        {"press RoomSpecial1WallSide.stone3", "shovel", "RoomSpecial1Main.lava"},
        {"back", "cog", "RoomSpecial1Main.lavaFiller"},
        {"press RoomSpecial1Hub.bucket", "bucket", "RoomSpecial1Hub.water"},
    };
    for (const Case& wrong : cases) {
        SCOPED_TRACE(wrong.item + " on " + wrong.target);
        Play level;
        // Back in the start scene, with the shovel and the stone, or with the mould bucket and the cog.
        level.playUntil(wrong.until, wrong.until == "back" ? 3 : 1);
        // The shovel case stops in the wall view, and its target lies in the start scene, one step
        // back.
        if (wrong.item == "shovel") level.play({"back"});
        level_test::expectAWrongItemChangesNothing(level, wrong.item, wrong.target, "tap");
    }
}

TEST(RoomSpecial1ItemsTest, TheSwordStaysUntilTheShieldIsDownAndThePairOfCogsIsTheOnlyCogLeft) {
    Play level;
    level.playUntil("item chisel");
    // The two single cogs have been joined: the pair is held once and neither of its parts is
    // left.
    EXPECT_EQ(level.held("cogs"), 1);
    EXPECT_EQ(level.held("cog"), 0);
    EXPECT_EQ(level.held("newCog"), 0);
    const size_t before = level.streamSize();
    level.play({"press RoomSpecial1Hub.sword"});
    // One recorded input adds two to the stream. The press was therefore taken and recorded,
    // although the sword did not move and was not picked up.
    EXPECT_EQ(level.streamSize(), before + 2);
    EXPECT_TRUE(level.shown("RoomSpecial1Hub.sword"));
    EXPECT_EQ(level.held("sword"), 0);
}

TEST(RoomSpecial1AltarTest, ResetTurnsEverySlotBackAndTheSolvedAltarTakesOnlyTheSword) {
    Play level;
    level.playUntil("press RoomSpecial1Treasure.altar");
    // Counts the slots that show the given face, A or B; slotA1 to slotA6 and slotB1 to slotB6 are
    // the names tested. The altar is solved when the count for A is 6.
    const auto facesShown = [&level](char face) {
        int count = 0;
        for (int k = 1; k <= 6; ++k) count += level.shown("RoomSpecial1SwordPuzzle.slot" + std::string(1, face) + std::to_string(k));
        return count;
    };
    level.play(pressesOn("RoomSpecial1SwordPuzzle.", {"button1", "button4"}));
    EXPECT_EQ(facesShown('A'), 3);  // slots 1, 4 and 6: slot 2 turned twice
    // Three slots show A at this point. Checking both faces afterwards proves that each slot has
    // turned back and that none is left without a face.
    level.play(pressesOn("RoomSpecial1SwordPuzzle.", {"reset"}));
    EXPECT_EQ(facesShown('A'), 0);
    EXPECT_EQ(facesShown('B'), 6);
    // These two buttons together turn all six slots from B to A, which solves the altar without a
    // further press.
    level.play(pressesOn("RoomSpecial1SwordPuzzle.", {"button3", "button2"}));
    EXPECT_EQ(facesShown('A'), 6);
    for (const char* part : {"reset", "button1", "button5"})
        EXPECT_FALSE(level.shown(std::string("RoomSpecial1SwordPuzzle.") + part)) << part;
    // The presses below need this hotspot, so the test stops here if solving did not bring it up.
    ASSERT_TRUE(level.shown("RoomSpecial1SwordPuzzle.placeSword"));
    level.play({"item note", "back", "item pin", "press RoomSpecial1SwordPuzzle.placeSword"});
    EXPECT_TRUE(level.shown("RoomSpecial1SwordPuzzle.placeSword"));
    // Checked while the wrong item has just been refused, so that the drained water seen further
    // down can be put down to the sword.
    EXPECT_FALSE(level.shown("RoomSpecial1Hub.waterDrained"));
    level.play({"item sword", "press RoomSpecial1SwordPuzzle.placeSword"});
    EXPECT_TRUE(level.shown("RoomSpecial1SwordPuzzle.sword"));
    EXPECT_TRUE(level.shown("RoomSpecial1Hub.waterDrained"));
}

TEST(RoomSpecial1KiteTest, ClosedAfterThreeTiesTheKiteKeepsThemAndTheSixthLeavesOnlyTheFinishedKite) {
    Play level;
    // tie3 itself is played, so three ties are done and the kite view is open.
    level.playUntil("press RoomSpecial1Kite.tie3");
    EXPECT_EQ(level.selected(), "needleAndThread") << "the needle and thread stays selected from tie to tie";
    // Leaving the view puts the unfinished kite back in the inventory as kiteFrame, and selecting
    // that item opens the view again.
    level.play({"back"});
    EXPECT_EQ(level.topScene(), "RoomSpecial1Final");
    EXPECT_EQ(level.held("kiteFrame"), 1);
    level.play({"item kiteFrame"});
    EXPECT_EQ(level.topScene(), "RoomSpecial1Kite");
    // The ties done before closing must survive it: 1 to 3 shown, 4 to 6 not yet.
    for (int t = 1; t <= 6; ++t)
        EXPECT_EQ(level.shown("RoomSpecial1Kite.tied" + std::to_string(t)), t <= 3) << "tied" << t;
    // The needle has to be selected again, because selecting the kite frame took its place. Five
    // ties still leave the view open.
    level.play({"item needleAndThread", "press RoomSpecial1Kite.tie4", "press RoomSpecial1Kite.tie5"});
    EXPECT_EQ(level.topScene(), "RoomSpecial1Kite");
    level.play({"press RoomSpecial1Kite.tie6"});
    EXPECT_EQ(level.topScene(), "RoomSpecial1Final");
    // The sixth tie closes the view by itself and changes the inventory: the finished kite
    // replaces the frame, and the needle and thread is used up.
    EXPECT_EQ(level.held("kiteFixed"), 1);
    EXPECT_EQ(level.held("kiteFrame"), 0);
    EXPECT_EQ(level.held("needleAndThread"), 0);
    EXPECT_EQ(level.held("note"), 1) << "the note is never used up";
}

TEST(RoomSpecial1KiteTest, TheTiesTakeNoTapBeforeTheLeatherAndNoneWithoutTheNeedle) {
    Play level;
    // Selecting the frame opens the kite view, so the ties' scene is on top when the tap comes.
    level.playUntil("item kiteFrame");
    const size_t before = level.streamSize();
    level.play({"tap RoomSpecial1Kite.tie1"});
    EXPECT_EQ(level.streamSize(), before) << "a hidden tie takes no tap at all";
    // The leather on the frame brings out the ties and leaves the hand empty. The press on tie1 is
    // then accepted but ties nothing.
    level.play({"item leatherCut", "press RoomSpecial1Kite.frame", "press RoomSpecial1Kite.tie1"});
    EXPECT_TRUE(level.shown("RoomSpecial1Kite.tie1"));
    EXPECT_FALSE(level.shown("RoomSpecial1Kite.tied1"));
    // Three inputs at two each make 6: the leather selected, the frame pressed and the tie
    // pressed. The earlier tap on the hidden tie adds nothing.
    EXPECT_EQ(level.streamSize(), before + 6) << "the empty-handed tap is recorded";
}

}  // namespace
