// Level 15's wiring played in process from the shortest play's inputs: the
// gates' keys, the seeded pool puzzle, the four codes of the chest lock, the
// bell, the scarab and the final swap puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/levels/Room15/SoundsRoom15.h"
#include "escapes/Inventory.h"
#include "levels/LevelPlay.h"

namespace {

using level_test::Lines;
using Names = std::vector<std::string>;

// Adds to the level player a record of where the chest's dials stand, so that a test can ask for a
// code instead of counting taps. The record follows dialTo alone; when playUntil has turned the
// dials, dialsStandAt must be called before the next dialTo.
class Play : public level_test::LevelPlayer {
public:
    Play() : LevelPlayer(level_test::levelFolder("Room15")) {}

    // Turns the chest's dials from where they stand to the code.
    void dialTo(const std::array<int, 3>& code) {
        Lines taps;
        for (size_t dial = 0; dial < code.size(); ++dial) {
            // A dial turns one way, one digit a tap, and passes from 9 to 0. Going from 8 to 0
            // takes (0 - 8 + 10) % 10 = 2 taps. Without the + 10 the remainder could be negative,
            // and the loop would add no taps.
            const int turns = (code[dial] - dials_[dial] + 10) % 10;
            for (int n = 0; n < turns; ++n) taps.push_back("press Room15Chest.lock" + std::to_string(dial + 1));
        }
        play(taps);
        dials_ = code;
    }
    // Where the dials stand after the shortest play's inputs that were played.
    void dialsStandAt(const std::array<int, 3>& code) { dials_ = code; }
    // What the open chest shows, in document order.
    Names inTheChest() const {
        // The local list hides the inherited method of the same name, hence the this-> in the
        // condition. A closed chest gives an empty list.
        Names shown;
        for (const char* name : {"openChest", "blueKey", "diamond", "dog", "egg"})
            if (this->shown(std::string("Room15Chest.") + name)) shown.push_back(name);
        return shown;
    }
    // The last two bytes of the replay, which for a tap on the chest are the document's code and
    // the object's index. At least one record must have been played, or the range would start
    // before the buffer.
    std::vector<uint8_t> lastRecord() const {
        const auto& bytes = room->replay().bytes();
        return {bytes.end() - 2, bytes.end()};
    }

private:
    // Starts at 0, 0, 0, as the dials of a fresh chest do.
    std::array<int, 3> dials_{};
};

// Compares whole lines, so a sound must be given with its "sound " prefix and its full name. Tests
// that accept several names look for a prefix instead.
bool has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

TEST(Room15GatesTest, AKeyOnAnotherGatesSocketChangesNothingAndStaysSelected) {
    struct Case {
        std::string until, key, socket;
        // How many scenes lie between the place where the key is taken and Room15Main, where the
        // sockets are: two from the pool puzzle, one from the right area.
        int backs;
    };
    const Case cases[] = {
        {"press Room15PoolPuzzle.greenKey", "greenKey", "placeLeftDiamond", 2},
        {"press Room15RightArea.redKey", "redKey", "placeFrontDiamond", 1},
    };
    for (const Case& wrong : cases) {
        SCOPED_TRACE(wrong.key + " on " + wrong.socket);
        Play level;
        // The named line is played too, so the key is already in hand here.
        level.playUntil(wrong.until);
        level.play(Lines(wrong.backs, "back"));
        level_test::expectAWrongItemChangesNothing(level, wrong.key, "Room15Main." + wrong.socket);
    }
}

TEST(Room15PoolPuzzleTest, TheSeededStartTurnsMustAllStandUprightBeforeTheWheelAndTheKeyMove) {
    Play level;
    level.playUntil("press Room15Pool.poolEmpty");
    // Quarter turns of each slice at the start, by slice number. The seed must give exactly these,
    // as the taps below are worked out from them.
    const std::vector<int> start = {2, 2, 0, 2, 3, 3, 0, 2, 1, 2, 3, 0, 2, 1, 1, 0, 1, 3, 2, 2, 0, 3, 0, 3, 0};
    Lines taps;
    for (size_t k = 0; k < start.size(); ++k) {
        const std::string slice = "Room15PoolPuzzle.rotationPuzzle_slice" + std::to_string(k);
        EXPECT_DOUBLE_EQ(level.object(slice)->rotation(), start[k] * 90.0) << slice;
        // A tap adds a quarter turn, so a slice at 3 needs one tap, at 2 two, at 1 three and at 0
        // none; the outer % 4 turns the last case's 4 into 0.
        for (int n = 0; n < (4 - start[k]) % 4; ++n) taps.push_back("press " + slice);
    }
    // Four slices start at 1, eight at 2 and six at 3: 4 * 3 + 8 * 2 + 6 * 1 = 34.
    EXPECT_EQ(taps.size(), 34U);
    // Neither the wheel nor the key move while the blocker holds the wheel.
    level.play({"press Room15PoolPuzzle.rotatorPiece", "press Room15PoolPuzzle.greenKey"});
    EXPECT_TRUE(level.shown("Room15PoolPuzzle.rotatorPiece"));
    EXPECT_EQ(level.held("greenKey"), 0);
    // A slice four times round is back where it was, and nothing is solved.
    level.play(Lines(4, "press Room15PoolPuzzle.rotationPuzzle_slice2"));
    // Holds back one tap, the single one slice 23 needs (slice 24 starts upright). With 24 of 25
    // slices right the blocker must still be there.
    level.play(Lines(taps.begin(), taps.end() - 1));
    EXPECT_TRUE(level.shown("Room15PoolPuzzle.blocker"));
    // Sent as text rather than through play, so that the wait and the expected sound belong to the
    // very tap that solves the puzzle.
    level.run(taps.back() + "\nwait 1500\nexpect sound Room15_MetalBlockerRemove\n");
    EXPECT_FALSE(level.shown("Room15PoolPuzzle.blocker"));
    // Solved, the slices turn no more; the wheel turns, and only then does the key come free.
    const double upright = level.object("Room15PoolPuzzle.rotationPuzzle_slice0")->rotation();
    // The key is pressed before the wheel has turned, with the blocker already gone, to show that
    // removing the blocker alone does not free it.
    level.play({"tap Room15PoolPuzzle.rotationPuzzle_slice0", "press Room15PoolPuzzle.greenKey"});
    EXPECT_DOUBLE_EQ(level.object("Room15PoolPuzzle.rotationPuzzle_slice0")->rotation(), upright);
    EXPECT_EQ(level.held("greenKey"), 0);
    level.run("press Room15PoolPuzzle.rotatorPiece\nwait 1500\nexpect sound Room15_MetalBlockerRotate\n"
              "press Room15PoolPuzzle.greenKey\nwait 1500\n");
    EXPECT_TRUE(level.shown("Room15PoolPuzzle.rotatorPieceGood"));
    EXPECT_EQ(level.held("greenKey"), 1);
}

TEST(Room15ChestTest, TheDialsWaitForTheLockAndConfirmOnNoCodeDoesNothing) {
    Play level;
    level.playUntil("press Room15Main.chest");
    // The stream grows when an input is recorded for replay, so an equal size afterwards shows
    // that the taps were not recorded, which a look at the picture alone would miss.
    const size_t streamBefore = level.streamSize();
    level.play({"tap Room15Chest.lock1", "tap Room15Chest.lock3"});
    EXPECT_EQ(level.streamSize(), streamBefore) << "hidden dials take no taps";
    EXPECT_TRUE(level.shown("Room15Chest.lock1_c1"));
    EXPECT_TRUE(level.shown("Room15Chest.lock3_c1"));
    level.play({"press Room15Chest.confirm"});
    EXPECT_EQ(level.inTheChest(), Names{}) << "0, 0, 0 is no code";
    // A confirm that opens nothing is still recorded: code 4 for the chest, then index 4 for the
    // button.
    EXPECT_EQ(level.lastRecord(), (std::vector<uint8_t>{4, 4}));
}

// The codes of the list, confirmed in turn with the chest closed between them.
TEST(Room15ChestTest, EachCodeOpensTheChestOnItsOwnContentAndTheKeyAndScarabOnlyUntilTaken) {
    Play level;
    level.playUntil("press Room15Chest.slot");
    // Each dial's tap is recorded as the chest's code and the dial's index.
    const struct {
        std::array<int, 3> code;
        uint8_t index;
    } dials[] = {{{1, 0, 0}, 30}, {{1, 1, 0}, 18}, {{1, 1, 1}, 6}};
    for (const auto& dial : dials) {
        level.dialTo(dial.code);
        EXPECT_EQ(level.lastRecord(), (std::vector<uint8_t>{4, dial.index}));
    }
    struct Case {
        std::array<int, 3> code;
        Names opens;
        std::string take;  // empty: closed again with a tap on the chest
    };
    // The order matters. The key's and the scarab's codes come back after both were taken and must
    // then open nothing, while the dog's code, with nothing to take, opens the chest a second
    // time.
    const Case cases[] = {
        {{6, 8, 0}, {"openChest", "dog"}, ""},
        {{7, 0, 0}, {"openChest", "egg"}, ""},
        {{2, 7, 5}, {"openChest", "blueKey"}, "blueKey"},
        {{0, 7, 3}, {"openChest", "diamond"}, "diamond"},
        {{2, 7, 5}, {}, ""},
        {{0, 7, 3}, {}, ""},
        {{6, 8, 0}, {"openChest", "dog"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code[0]) + std::to_string(c.code[1]) + std::to_string(c.code[2]));
        // Goes on from the previous code: from 1, 1, 1 to 6, 8, 0 takes 5, 7 and 9 taps.
        level.dialTo(c.code);
        // The shine follows the dials and not the content, so it shows at 2, 7, 5 the second time
        // as well, when the key is gone and confirm opens nothing.
        EXPECT_EQ(level.shown("Room15Chest.correctShine"), c.code == (std::array<int, 3>{2, 7, 5}));
        level.play({"press Room15Chest.confirm"});
        EXPECT_EQ(level.inTheChest(), c.opens);
        if (!c.take.empty()) {
            level.play({"press Room15Chest." + c.take});
            // Taking the content leaves the chest open, so it still has to be closed below.
            EXPECT_EQ(level.inTheChest(), Names{"openChest"});
        }
        // After a code whose content was taken the chest never opened, and there is nothing to
        // close.
        if (level.shown("Room15Chest.openChest")) level.play({"tap Room15Chest.openChest"});
        EXPECT_EQ(level.inTheChest(), Names{});
    }
    // One key, although its code was confirmed twice.
    EXPECT_EQ(level.held("blueKey"), 1);
    EXPECT_TRUE(level.room->wasDiamondFound(14));
}

TEST(Room15ChestTest, EveryCodeConfirmedInTurnLaysItsContentApartAndThePressOnTheKeyTakesIt) {
    Play level;
    level.playUntil("press Room15Chest.slot");
    // The chest is not closed between the codes, so each confirm adds its content to what already
    // lies there.
    for (const std::array<int, 3>& code : {std::array{6, 8, 0}, std::array{7, 0, 0}, std::array{2, 7, 5}, std::array{0, 7, 3}}) {
        level.dialTo(code);
        level.play({"press Room15Chest.confirm"});
    }
    const Names contents = {"blueKey", "diamond", "dog", "egg"};
    // The list has inTheChest's own order, not the order of the codes, which laid out the dog
    // first and the scarab last.
    ASSERT_EQ(level.inTheChest(), (Names{"openChest", "blueKey", "diamond", "dog", "egg"}));
    // Starting b after a compares each of the six pairs once and no item with itself.
    for (size_t a = 0; a < contents.size(); ++a)
        for (size_t b = a + 1; b < contents.size(); ++b) {
            const auto first = level.object("Room15Chest." + contents[a])->getBounds(nullptr);
            const auto second = level.object("Room15Chest." + contents[b])->getBounds(nullptr);
            // Two boxes are apart when a vertical or a horizontal line separates them; boxes that
            // share just an edge count as apart.
            const bool apart = first.right() <= second.left() || second.right() <= first.left() ||
                               first.bottom() <= second.top() || second.bottom() <= first.top();
            EXPECT_TRUE(apart) << contents[a] << " and " << contents[b] << " lie on one spot";
        }
    level.play({"press Room15Chest.blueKey", "press Room15Chest.diamond"});
    EXPECT_EQ(level.held("blueKey"), 1);
    EXPECT_TRUE(level.room->wasDiamondFound(14));
}

TEST(Room15ChestTest, ClosingTheChestHidesTheUntakenKeyAndTheCodeShowsItAgain) {
    Play level;
    level.playUntil("press Room15Chest.confirm");
    level.dialsStandAt({2, 7, 5});
    EXPECT_EQ(level.inTheChest(), (Names{"openChest", "blueKey"}));
    level.run("tap Room15Chest.openChest\nwait 1500\nexpect sound Room15_WoodChestClose\n");
    EXPECT_EQ(level.inTheChest(), Names{});
    // Moves the middle dial from 7 to 8, one step off the code.
    level.run("press Room15Chest.lock2\nwait 1500\n");
    EXPECT_FALSE(level.shown("Room15Chest.correctShine")) << "the shine goes as the dials leave the code";
    // Nine more taps complete the round of ten and bring the dial from 8 back to 7.
    for (int n = 0; n < 9; ++n) level.run("press Room15Chest.lock2\nwait 1500\n");
    EXPECT_TRUE(level.shown("Room15Chest.correctShine")) << "and comes back with them";
    level.run("press Room15Chest.confirm\nwait 1500\nexpect sound Common_WoodChestOpen\n");
    EXPECT_EQ(level.inTheChest(), (Names{"openChest", "blueKey"}));
}

TEST(Room15ChestTest, ADogCodePlaysABarkWithTheChestAndClosingOnTheScarabPlaysItsPickupToo) {
    Play level;
    // Stops after the second confirm of the shortest play, the one made on the scarab's code; the
    // first is on the key's.
    level.playUntil("press Room15Chest.confirm", 2);
    // The dials were turned by the played inputs, not by dialTo. Without this the next dialTo
    // would count from 0, 0, 0 and miss the dog's code.
    level.dialsStandAt({0, 7, 3});
    EXPECT_EQ(level.inTheChest(), (Names{"openChest", "diamond"}));
    const Lines closing = level.play({"tap Room15Chest.openChest"});
    EXPECT_TRUE(has(closing, "sound Room15_WoodChestClose"));
    EXPECT_TRUE(has(closing, "sound Common_DiamondPickup")) << "the scarab hidden with the chest";
    EXPECT_FALSE(level.room->wasDiamondFound(14)) << "closed away, the scarab was not found";
    level.dialTo({6, 8, 0});
    const Lines lines = level.run("press Room15Chest.confirm\nwait 1500\n");
    // The dog's message has four possible sounds, so any name beginning with Room15_Dog counts as
    // a bark.
    const bool barked = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("sound Room15_Dog");
    });
    EXPECT_TRUE(barked);
    EXPECT_TRUE(has(lines, "sound Common_WoodChestOpen"));
}

TEST(Room15DiamondTest, AScarabFoundBeforeStillShowsAndIsTakenWithoutANewFoundEvent) {
    for (const bool foundBefore : {false, true}) {
        SCOPED_TRACE(foundBefore ? "found in an earlier game" : "found now");
        Play level;
        // Must come before the play, so that the level already knows the scarab as found when the
        // chest shows it.
        if (foundBefore) level.room->markDiamondAsFound(14);
        level.playUntil("press Room15Chest.confirm", 2);
        EXPECT_TRUE(level.shown("Room15Chest.diamond"));
        const Lines lines = level.run("press Room15Chest.diamond\nwait 1500\nexpect sound Common_DiamondPickup\n");
        // The sound is expected in both rounds; the event is what tells a new find from an old
        // one.
        EXPECT_EQ(has(lines, "event found"), !foundBefore);
        EXPECT_FALSE(level.shown("Room15Chest.diamond"));
        // Taken: the scarab's code opens the chest no more.
        level.play({"tap Room15Chest.openChest", "press Room15Chest.confirm"});
        // The dials still stand on the scarab's code here, so an empty chest is due to the scarab
        // being taken and not to a wrong code.
        EXPECT_EQ(level.inTheChest(), Names{});
    }
}

TEST(Room15BellTest, OnlyTheFirstPullDropsTheListAndTheLockAndEveryPullRings) {
    Play level;
    level.playUntil("press Room15RightArea.ringer");
    EXPECT_TRUE(level.shown("Room15RightArea.paper"));
    EXPECT_TRUE(level.shown("Room15RightArea.lock"));
    // Takes the list first, so that a second pull that dropped it again would be seen below.
    level.play({"press Room15RightArea.paper"});
    const size_t streamBefore = level.streamSize();
    level.run("press Room15RightArea.ringer\nwait 1500\nexpect sound Room15_BellDong\n");
    // The second pull is still recorded, as one record of two bytes, although it changes nothing
    // but the sound.
    EXPECT_EQ(level.streamSize(), streamBefore + 2);
    EXPECT_FALSE(level.shown("Room15RightArea.paper"));
    EXPECT_TRUE(level.shown("Room15RightArea.lock"));
}

TEST(Room15ZoomTest, TheListLeavesTheStripWhileItsCloseUpShowsAndComesBackAtTheEnd) {
    Play level;
    level.playUntil("press Room15RightArea.lock");
    EXPECT_EQ(level.inventory(), (Names{"worldList", "lock"}));
    level.run("item worldList\nwait 1500\nexpect sound Common_Paper\n");
    EXPECT_EQ(level.topScene(), "Room15WorldListZoom");
    // The list is out of the inventory while its close-up is the top scene; going back adds it
    // anew, which puts it behind the lock.
    EXPECT_EQ(level.inventory(), Names{"lock"});
    level.play({"back"});
    EXPECT_EQ(level.topScene(), "Room15RightArea");
    EXPECT_EQ(level.inventory(), (Names{"lock", "worldList"}));
}

TEST(Room15CrystalTest, TakingTheTorchPutsOutTheFlamesWhichTakeNoWiredTaps) {
    Play level;
    level.playUntil("press Room15Main.frontDiamond");
    const size_t streamBefore = level.streamSize();
    const Lines lines = level.play({"tap Room15Crystal.fireGroup"});
    EXPECT_EQ(level.streamSize(), streamBefore);
    // Checks the log as well as the stream, since a tap could send a message, and with it a sound,
    // without being recorded.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("message Room15Crystal.fireGroup");
    }));
    level.play({"press Room15Crystal.torch"});
    EXPECT_FALSE(level.shown("Room15Crystal.fireGroup"));
    EXPECT_FALSE(level.shown("Room15Crystal.fire"));
}

TEST(Room15CrystalTest, ATouchOnTheTorchsBurningTipTakesTheTorch) {
    Play level;
    level.playUntil("press Room15Main.frontDiamond");
    const auto torch = level.object("Room15Crystal.torch");
    const auto box = torch->localBounds();
    // The torch's picture leans to the right with its burning head in the top right corner.
    const auto tip = torch->localToGlobal({box.x + box.width * 0.8, box.y + box.height * 0.2});
    // Clicks by position instead of by name, so whatever lies over the torch at that point has its
    // chance to catch the touch. Coordinates are rounded to whole pixels.
    level.run("click " + std::to_string(std::lround(tip.x)) + " " + std::to_string(std::lround(tip.y)) + "\nwait 1500\n");
    EXPECT_EQ(level.held("torch"), 1) << "the flames above the tip take no tap meant for the torch";
}

TEST(Room15FinalPuzzleTest, TheCoveredPuzzleStartsShuffledAndSolvedReturnsToTheOpenPortal) {
    Play level;
    level.playUntil("press Room15Crystal.panel");
    // Places 0 to 8, row by row, hold these slices at the start; none is at home.
    const int startPlaces[] = {5, 0, 3, 6, 8, 4, 2, 1, 7};
    constexpr double CELL = 130;
    for (int place = 0; place < 9; ++place) {
        // The array is read by place and gives the slice: place 5 holds slice 4, expected at x = 2
        // * 130 + 65 = 325 and y = 130 + 65 = 195.
        const auto slice = level.object("Room15FinalPuzzle.puzzle_slice" + std::to_string(startPlaces[place]));
        SCOPED_TRACE(slice->name());
        EXPECT_DOUBLE_EQ(slice->x(), (place % 3) * CELL + CELL / 2);
        EXPECT_DOUBLE_EQ(slice->y(), (place / 3) * CELL + CELL / 2);
    }
    // Under the cover the slices take no part.
    level.play({"press Room15FinalPuzzle.puzzle_slice5"});
    EXPECT_FALSE(level.shown("Room15FinalPuzzle.marker"));
    // The missing piece goes onto the cover, which then disappears; from here on the slices react
    // to presses.
    level.run("item missingPiece\nwait 1500\npress Room15FinalPuzzle.missingPiece\nwait 1500\n"
              "expect sound Room15_StonePieceInsertRotate\n");
    EXPECT_FALSE(level.shown("Room15FinalPuzzle.missingPiece"));
    // The same slice twice: selected, then let go.
    level.play({"press Room15FinalPuzzle.puzzle_slice5"});
    EXPECT_TRUE(level.shown("Room15FinalPuzzle.marker"));
    // The marker's x is the slice's plus a fixed 323. Slice 5 starts at place 0 with x = 65, so
    // the marker belongs at 388.
    EXPECT_DOUBLE_EQ(level.object("Room15FinalPuzzle.marker")->x(),
                     level.object("Room15FinalPuzzle.puzzle_slice5")->x() + 323);
    level.play({"press Room15FinalPuzzle.puzzle_slice5"});
    EXPECT_FALSE(level.shown("Room15FinalPuzzle.marker"));
    // The first press selects and the second swaps. Slice 5 goes home to place 5 and slice 4 to
    // place 0, which gives 4, 0, 3, 6, 8, 5, 2, 1, 7.
    const Lines lines = level.play({"press Room15FinalPuzzle.puzzle_slice5", "press Room15FinalPuzzle.puzzle_slice4"});
    EXPECT_TRUE(has(lines, "message Room15FinalPuzzle.swap.puzzle_slice5.puzzle_slice4"));
    EXPECT_TRUE(has(lines, "sound Room15_StonePieceInsertRotate"));
    EXPECT_FALSE(level.shown("Room15FinalPuzzle.marker"));
    // Five more swaps, 4-8, 8-7, 7-1, 1-0 and 3-6, lead to 0, 1, 6, 3, 4, 5, 2, 7, 8. The eleventh
    // press selects slice 6 and leaves the last swap open, so the puzzle must still be showing.
    level.play({"press Room15FinalPuzzle.puzzle_slice4", "press Room15FinalPuzzle.puzzle_slice8",
                "press Room15FinalPuzzle.puzzle_slice8", "press Room15FinalPuzzle.puzzle_slice7",
                "press Room15FinalPuzzle.puzzle_slice7", "press Room15FinalPuzzle.puzzle_slice1",
                "press Room15FinalPuzzle.puzzle_slice1", "press Room15FinalPuzzle.puzzle_slice0",
                "press Room15FinalPuzzle.puzzle_slice3", "press Room15FinalPuzzle.puzzle_slice6",
                "press Room15FinalPuzzle.puzzle_slice6"});
    EXPECT_EQ(level.topScene(), "Room15FinalPuzzle");
    // Swaps slices 6 and 2, the last two away from home. The solved puzzle leaves its scene by
    // itself, with no back.
    level.run("press Room15FinalPuzzle.puzzle_slice2\nwait 1500\nexpect sound Room15_PortalOpen\n");
    EXPECT_EQ(level.topScene(), "Room15Crystal");
    EXPECT_FALSE(level.shown("Room15Crystal.panel"));
    EXPECT_TRUE(level.shown("Room15Crystal.solved"));
}

// The level's own table; what it leaves unanswered goes on to the common one.
TEST(Room15SoundsTest, TheTableAnswersTheLevelsMessagesAndLeavesItemsAndTheScarabToTheCommonOne) {
    const SoundsRoom15 sounds;
    // Pairs a message with the sounds the table should give. An empty list stands for no answer at
    // all, not for an answer without sounds.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"SceneStack.push.Room15Chest", {"Common_StoneWalk"}},
        {"SceneStack.pop.Room15FinalPuzzle", {"Common_StoneWalk"}},
        // The pool hums both ways.
        {"SceneStack.push.Room15Pool", {"Room15_PortalMove"}},
        {"SceneStack.pop.Room15Pool", {"Room15_PortalMove"}},
        {"SceneStack.push.Room15WorldListZoom", {"Common_Paper"}},
        {"Room15RightArea.ringer.used.emptyHanded", {"Room15_BellDong"}},
        {"Room15RightArea.ringer.used.torch", {"Room15_BellDong"}},
        {"Room15RightArea.ringer.show", {"Room15_BellRope"}},
        {"Room15Main.frontDiamond.show", {"Room15_StoneSpikesOpen"}},
        {"Room15FinalPuzzle.swap.puzzle_slice5.puzzle_slice4", {"Room15_StonePieceInsertRotate"}},
        {"Room15PoolPuzzle.rotationPuzzle_slice24.used.emptyHanded", {"Room15_StoneRotate"}},
        {"Room15Chest.dog.show", {"Room15_Dog1", "Room15_Dog2", "Room15_Dog3", "Room15_Dog4"}},
        {"MultiCombination.next", {"Common_StoneClick"}},
        {"Room15Chest.openChest.hide", {"Room15_WoodChestClose"}},
        // Leaving a close-up, the items, the scarab, a dial's own states and the exit follow nothing here.
        {"SceneStack.pop.Room15WorldListZoom", {}},
        {"Inventory.add.worldList", {}},
        {"Inventory.remove.greenKey", {}},
        {"Room15Chest.diamond.hide", {}},
        {"Room15Chest.lock1_c2.show", {}},
        {"Room15FinalPuzzle.missingPiece.used.torch", {}},
        {"room.exit.roomFinished", {}},
    };
    for (const auto& [message, expected] : cases) {
        SCOPED_TRACE(message);
        const auto* answer = sounds.match(message);
        if (expected.empty()) {
            EXPECT_EQ(answer, nullptr);
            continue;
        }
        // Stops the test on a missing answer, since the next line reads through the pointer.
        ASSERT_NE(answer, nullptr);
        // Compares the whole list in order, so the dog's four barks must all be there.
        EXPECT_EQ(*answer, expected);
    }
}

}  // namespace
