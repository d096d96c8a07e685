// Level 11's engine puzzles (the seeded slices, the statue's dials behind
// the water), its item exchanges and its shared water, played in process
// from the shortest play's inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "escapes/Inventory.h"
#include "levels/LevelPlay.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace {

using level_test::Lines;
using Names = std::vector<std::string>;

// Adds readings of the two puzzles to the level player. Dials and their faces are numbered from 1,
// slices from 0, and the helpers below keep to the same numbering.
class Play : public level_test::LevelPlayer {
public:
    Play() : LevelPlayer(level_test::levelFolder("Room11")) {}

    // The shown face of a dial, 0 when none is.
    int face(int dial) const {
        int shownFace = 0;
        for (int k = 1; k <= 8; ++k)
            if (shown("Room11MinigameStatue.lock" + std::to_string(dial) + "_s" + std::to_string(k))) {
                // shownFace is still 0 when the first shown face is met, so a second one fails
                // here. The failure doesn't stop the loop, and the higher face is returned.
                EXPECT_EQ(shownFace, 0) << "dial " << dial << " shows two faces";
                shownFace = k;
            }
        return shownFace;
    }
    std::vector<int> faces() const {
        std::vector<int> all;
        for (int dial = 1; dial <= 8; ++dial) all.push_back(face(dial));
        return all;
    }
    // Degrees as they add up, not reduced to one turn: an upright slice can read 0 or 360.
    double turn(int slice) const {
        return object("Room11Minigame.rotationPuzzle_slice" + std::to_string(slice))->rotation();
    }
    size_t soundsPlayed() { return session.platform().audio().played.size(); }
};

Lines times(int count, const std::string& command) { return Lines(static_cast<size_t>(count), command); }

std::string dial(int number) { return "press Room11MinigameStatue.lock" + std::to_string(number); }
std::string slice(int number) { return "press Room11Minigame.rotationPuzzle_slice" + std::to_string(number); }

// Quarter turns for slices 0 to 17, row by row with six to a row. A zero means the slice is
// upright already and needs no tap.
const std::vector<int> START_TURNS = {1, 1, 3, 2, 2, 3, 3, 3, 0, 0, 2, 2, 1, 3, 0, 0, 2, 2};

TEST(Room11SlicesTest, TheSeededStartTurnsComeBackOnEveryBuildAndSurviveLeavingThePuzzle) {
    // Two separate builds must both give the same table, which shows that the start turns don't
    // vary from run to run.
    for (int build = 0; build < 2; ++build) {
        Play level;
        level.playUntil("press Room11Left.loweredColumn");
        for (size_t k = 0; k < START_TURNS.size(); ++k)
            EXPECT_DOUBLE_EQ(level.turn(static_cast<int>(k)), START_TURNS[k] * 90.0) << "slice " << k;
        // Slice 8 stands upright: one tap puts it a step past, three more bring it back.
        level.play({slice(8), slice(8), slice(0), "back"});
        EXPECT_EQ(level.topScene(), "Room11Left");
        level.play({"press Room11Left.loweredColumn"});
        EXPECT_DOUBLE_EQ(level.turn(8), 180.0) << "the turns are kept while away";
        EXPECT_DOUBLE_EQ(level.turn(0), 180.0);
        level.play(times(2, slice(8)));
        EXPECT_DOUBLE_EQ(level.turn(8), 360.0);
        EXPECT_TRUE(level.shown("Room11Left.loweredColumn")) << "nothing solved";
    }
}

TEST(Room11SlicesTest, TheLastUprightSlicePopsBackToTheLeftViewAndThePuzzleCannotBeEnteredAgain) {
    Play level;
    level.playUntil("press Room11Left.loweredColumn");
    Lines taps;
    // Going from the last slice to the first puts the three taps of slice 0 at the end, so its
    // third tap is the one that solves the disk.
    for (int k = static_cast<int>(START_TURNS.size()) - 1; k >= 0; --k)
        for (int n = 0; n < (4 - START_TURNS[k]) % 4; ++n) taps.push_back(slice(k));
    ASSERT_EQ(taps.size(), 26U);
    level.play(Lines(taps.begin(), taps.end() - 1));
    EXPECT_EQ(level.topScene(), "Room11Minigame");
    level.run(taps.back() + "\nwait 1500\nexpect sound Room11_StoneDiskRemove\n");
    // No "back" was played: solving closes the puzzle view by itself.
    EXPECT_EQ(level.topScene(), "Room11Left");
    EXPECT_FALSE(level.shown("Room11Left.loweredColumn"));
    EXPECT_TRUE(level.shown("Room11Left.solvedColumn"));
    EXPECT_TRUE(level.shown("Room11Left.insertLever"));
    const double turned = level.turn(0);
    level.play({"tap Room11Minigame.rotationPuzzle_slice0"});
    EXPECT_DOUBLE_EQ(level.turn(0), turned) << "a solved disk stays";
}

TEST(Room11StatueTest, DialsUnderTheWaterTurnNothingButTheirTapsAreRecorded) {
    Play level;
    // From the start the statue is reached through the water.
    level.play({"press Room11Main.door", "press Room11Door.waterZoom"});
    // The first dial reads 1 although it is hidden, as the next check shows: shown() on a face
    // doesn't take the dial around it into account.
    EXPECT_EQ(level.faces(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(level.shown("Room11MinigameStatue.lock1"));
    const size_t streamBefore = level.streamSize();
    const Lines printed = level.play({dial(2), dial(8), dial(5)});
    // Two per recorded tap, so three taps make six.
    EXPECT_EQ(level.streamSize(), streamBefore + 6) << "the taps are recorded";
    for (const std::string& line : printed) EXPECT_NE(line, "message Combination.next");
    EXPECT_EQ(level.faces(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(Room11StatueTest, OnceTheFirstDialIsInTheFirstTapOnAnyDialTurnsIt) {
    Play drained;
    // By this point the water is gone and the lock is in place, so the dials react.
    drained.playUntil("press Room11MinigameStatue.putLock");
    EXPECT_TRUE(drained.shown("Room11MinigameStatue.lock1"));
    EXPECT_TRUE(drained.shown("Room11MinigameStatue.lockBackground"));
    drained.run(dial(2) + "\nwait 1500\nexpect message Combination.next\nexpect sound Common_StoneClick\n");
    EXPECT_EQ(drained.faces(), (std::vector<int>{1, 2, 1, 1, 1, 1, 1, 1}));
    // Dial 7 starts on its answer: turned away, it takes eight taps in all to come back.
    drained.play(times(7, dial(7)));
    // Seven taps lead from face 1 to face 8; the eighth wraps round to 1.
    EXPECT_EQ(drained.face(7), 8);
    drained.play({dial(7)});
    EXPECT_EQ(drained.face(7), 1);
}

TEST(Room11StatueTest, TheAnswerSolvesTheLockOnceAndItsDialsTakeNoMoreTaps) {
    Play level;
    level.playUntil("press Room11MinigameStatue.putLock");
    // Dials start on face 1, so each needs its answer minus one: dial 1 takes 8 - 1 = 7 taps and
    // dial 7 takes none. The total is 22.
    const std::vector<int> tapsPerDial = {7, 1, 2, 2, 1, 4, 0, 5};
    Lines taps;
    for (int d = 1; d <= 8; ++d) {
        const Lines more = times(tapsPerDial[d - 1], dial(d));
        taps.insert(taps.end(), more.begin(), more.end());
    }
    // The tap held back is dial 8's fifth, from face 5 to face 6. Every other dial is right by
    // now, yet the crown must not appear.
    level.play(Lines(taps.begin(), taps.end() - 1));
    EXPECT_FALSE(level.shown("Room11Main.crown"));
    level.run(taps.back() + "\nwait 1500\nexpect sound Room11_QueenDrop\n");
    EXPECT_EQ(level.faces(), (std::vector<int>{8, 2, 3, 3, 2, 5, 1, 6}));
    EXPECT_TRUE(level.shown("Room11Main.crown"));
    EXPECT_TRUE(level.shown("Room11Main.queenMoved"));
    EXPECT_TRUE(level.shown("Room11MinigameStatue.solved"));
    EXPECT_EQ(level.topScene(), "Room11MinigameStatue") << "the statue stays on screen";

    // Counted after the solving sound, so a second solve or a further click would raise the
    // number.
    const size_t soundsBefore = level.soundsPlayed();
    level.play({"tap Room11MinigameStatue.lock1", "tap Room11MinigameStatue.lock6"});
    EXPECT_EQ(level.faces(), (std::vector<int>{8, 2, 3, 3, 2, 5, 1, 6}));
    EXPECT_EQ(level.soundsPlayed(), soundsBefore) << "no turn and no second solve";
}

// The pixels an object shows from the level's bundle.
std::vector<uint32_t> picture(const Play& level, const std::string& name) {
    const auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(level.object(name)->getChildByName("bitmap"));
    if (!bitmap || !bitmap->bitmapData()) {
        ADD_FAILURE() << name << " shows no picture";
        return {};
    }
    return bitmap->bitmapData()->pixels();
}

TEST(Room11StatueTest, EachRowOfDialsShowsOneSetOfFaces) {
    Play level;
    const auto face = [](int dial, int number) {
        return "Room11MinigameStatue.lock" + std::to_string(dial) + "_s" + std::to_string(number);
    };
    for (int number = 1; number <= 8; ++number) {
        SCOPED_TRACE("face " + std::to_string(number));
        // Dials 4 and 8 stand for their rows: 1 to 3 must match the one, 5 to 7 the other, and the
        // two rows must differ on every face.
        const auto upper = picture(level, face(4, number));
        const auto lower = picture(level, face(8, number));
        // Two empty lists would compare equal, so the comparisons below mean something only once
        // there are pixels.
        ASSERT_FALSE(upper.empty());
        for (int dial : {1, 2, 3}) EXPECT_EQ(picture(level, face(dial, number)), upper) << "dial " << dial;
        for (int dial : {5, 6, 7}) EXPECT_EQ(picture(level, face(dial, number)), lower) << "dial " << dial;
        EXPECT_NE(upper, lower);
        // Face 1 has no face before it. Only neighbouring faces are compared, 2 with 1, 3 with 2
        // and so on.
        if (number > 1) {
            EXPECT_NE(picture(level, face(4, number - 1)), upper) << "faces of one dial differ";
        }
    }
}

TEST(Room11ItemsTest, AnItemOnTheWrongObjectChangesNothingAndStaysSelected) {
    struct Case {
        std::string until;
        // Which occurrence of the command to stop at: the shortest play goes to some views more
        // than once, and the item has to be in hand by then.
        int nth;
        std::string item, target;
    };
    const Case cases[] = {
        {"press Room11Left.axe", 1, "coin", "Room11Left.fire"},
        {"press Room11Left.axe", 1, "axe", "Room11Left.brokenColumn"},
        {"press Room11Main.right", 2, "axe", "Room11Right.coinBox"},
        {"press Room11Main.hole", 1, "axe", "Room11Hole.putHead"},
        {"press Room11Main.door", 2, "minigamesloot", "Room11Door.crownSlot"},
    };
    for (const Case& wrong : cases) {
        SCOPED_TRACE(wrong.item + " on " + wrong.target);
        Play level;
        level.playUntil(wrong.until, wrong.nth);
        level_test::expectAWrongItemChangesNothing(level, wrong.item, wrong.target, "tap");
    }
}

TEST(Room11ItemsTest, TheFireTakesTheTorchOnceForALitOne) {
    Play level;
    level.playUntil("press Room11Left.fire");
    EXPECT_EQ(level.held("torch"), 0);
    // The torch is exchanged, not added to: the count of one goes to zero while torchFire goes to
    // one.
    EXPECT_EQ(level.held("torchFire"), 1);
    EXPECT_FALSE(level.shown("Room11Left.fire"));
    const size_t streamBefore = level.streamSize();
    level.play({"tap Room11Left.fire"});
    // Unlike the dials under the water, whose taps are recorded without effect, a hidden object
    // leaves no trace in the stream.
    EXPECT_EQ(level.streamSize(), streamBefore) << "a hidden fire takes no tap";
    EXPECT_EQ(level.held("torchFire"), 1);
}

TEST(Room11WaterTest, BreakingTheTubeDrainsBothViewsOfTheWaterWithOneMessage) {
    Play level;
    level.playUntil("press Room11Hole.putHead");
    EXPECT_TRUE(level.shown("Room11Door.water"));
    EXPECT_TRUE(level.shown("Room11MinigameStatue.water"));
    // play returns the printed lines, so the messages of just these two commands can be searched.
    const Lines printed = level.play({"item axe", "press Room11Hole.tube"});
    EXPECT_FALSE(level.shown("Room11Door.water"));
    EXPECT_FALSE(level.shown("Room11MinigameStatue.water"));
    EXPECT_TRUE(level.shown("Room11MinigameStatue.putLock"));
    Names waterMessages;
    for (const std::string& line : printed)
        if (line.find(".water.") != std::string::npos) waterMessages.push_back(line);
    // Both water objects are hidden, but only the door's announces it. Comparing the whole list
    // also rules out a second message from the statue view.
    EXPECT_EQ(waterMessages, Names{"message Room11Door.water.hide"});
}

TEST(Room11RightTest, TheOpenedBoxsLeverInHandStaysAndTakesNoRecordedTap) {
    Play level;
    level.playUntil("press Room11Right.coinBox");
    EXPECT_TRUE(level.shown("Room11Right.leverInHand"));
    EXPECT_TRUE(level.shown("Room11Right.leverOnFloor"));
    const size_t streamBefore = level.streamSize();
    level.play({"tap Room11Right.leverInHand"});
    // The shown lever takes up no stream space when tapped, so a replay has nothing to repeat for
    // it.
    EXPECT_EQ(level.streamSize(), streamBefore) << "the lever's hand is not wired";
    EXPECT_TRUE(level.shown("Room11Right.leverInHand"));
}

TEST(Room11ExitTest, TheMainViewsOpenDoorNeverShowsAlsoOnceTheGreatDoorIsOpen) {
    Play level;
    level.playUntil("press Room11Door.crownSlot");
    // Two objects share the name doorOpen. The one in the door view appears and ends the level
    // when pressed; the one in the main view must stay hidden both before and after that.
    EXPECT_TRUE(level.shown("Room11Door.doorOpen"));
    EXPECT_FALSE(level.shown("Room11Main.doorOpen"));
    level.run("press Room11Door.doorOpen\nwait 1500\nexpect event roomFinished\nexpect sound Common_LevelComplete\n");
    EXPECT_FALSE(level.shown("Room11Main.doorOpen"));
}

}  // namespace
