// Level 10's own mechanisms (the needle order, the book's pages) and its
// engine puzzles (the hard memory game, the seeded matchbox), played in
// process from the shortest play's inputs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "escapes/ReplayRoundTrip.h"
#include "levels/LevelPlay.h"
#include "util/ByteArray.h"

namespace {

using level_test::Lines;
using Names = std::vector<std::string>;

// Each Play is a new run of the level, so a test that declares one inside a loop starts every case
// from the beginning.
class Play : public level_test::LevelPlayer {
public:
    Play() : LevelPlayer(level_test::levelFolder("Room10")) {}

    // Names come back in the fixed order of this list, not in the order pressed. Comparing with a
    // single name therefore also proves that the other four needles are hidden.
    Names shownNeedles() const {
        Names names;
        for (const char* needle : {"needle1", "needle2", "needle3", "needle4", "needleInserted"})
            if (shown(std::string("Room10Bottle.") + needle)) names.push_back(needle);
        return names;
    }
};

Lines pressesOf(const Names& buttons) {
    Lines presses;
    for (const std::string& button : buttons) presses.push_back("press Room10Bottle." + button);
    return presses;
}

// The lock compares the latest four presses, so wrong presses before them need no reset. In the
// second play 2, 2, 4, 3, 1 the leading 2 drops out of the window; in the third the first three
// presses do.
TEST(Room10NeedleTest, TheLastFourPressesInTheOrderTwoFourThreeOneTipTheBottle) {
    const std::vector<Names> plays = {
        {"button2", "button4", "button3", "button1"},
        {"button2", "button2", "button4", "button3", "button1"},
        {"button2", "button4", "button3", "button2", "button4", "button3", "button1"},
    };
    for (const Names& buttons : plays) {
        SCOPED_TRACE(std::to_string(buttons.size()) + " presses");
        Play level;
        // playUntil also plays the command it is given, so the needle is already in place on the
        // next line.
        level.playUntil("press Room10Bottle.placeNeedle");
        EXPECT_EQ(level.shownNeedles(), Names{"needleInserted"});
        const Lines presses = pressesOf(buttons);
        // Holding back the last press shows that nothing opens early. All three plays have button3
        // just before the end, which is why needle3 is the one expected in each.
        level.play(Lines(presses.begin(), presses.end() - 1));
        EXPECT_FALSE(level.shown("Room10Bottle.bottleTurned"));
        EXPECT_EQ(level.shownNeedles(), Names{"needle3"});
        level.play({presses.back()});
        EXPECT_TRUE(level.shown("Room10Bottle.bottleTurned"));
        EXPECT_TRUE(level.shown("Room10Bottle.solved"));
        // The table view has to follow the bottle view: solving here also hides the upright bottle
        // over there.
        EXPECT_FALSE(level.shown("Room10Table.bottleUp"));
        EXPECT_FALSE(level.shown("Room10Bottle.button1"));
        EXPECT_EQ(level.shownNeedles(), Names{"needle1"});
    }
}

TEST(Room10NeedleTest, TheNeedlePutInFirstGoesAtTheFirstPressOnlyAndARepeatedPressPlaysNothing) {
    Play level;
    level.playUntil("press Room10Bottle.placeNeedle");
    level.run("press Room10Bottle.button3\nwait 1500\nexpect message Room10Bottle.needleInserted.hide\n"
              "expect sound Room10_Needle\n");
    // Bound by reference, so later calls to size() see the sounds played since; the count to
    // compare with must be copied out first.
    const auto& played = level.session.platform().audio().played;
    const size_t soundsBefore = played.size();
    const size_t streamBefore = level.streamSize();
    level.run("press Room10Bottle.button3\nwait 1500\n");
    EXPECT_EQ(played.size(), soundsBefore);
    // One recorded tap adds two to the stream size, here and in the book test.
    EXPECT_EQ(level.streamSize(), streamBefore + 2) << "the repeated press still counts";
    EXPECT_EQ(level.shownNeedles(), Names{"needle3"});
    // The repeated press entered the list: 3, 3 and then 2, 4, 3, 1 solve at the sixth press.
    level.play(pressesOf({"button2", "button4", "button3"}));
    // The list is now 3, 3, 2, 4, 3, whose last four are 3, 2, 4, 3, so the bottle must still
    // stand.
    EXPECT_FALSE(level.shown("Room10Bottle.bottleTurned"));
    level.play(pressesOf({"button1"}));
    EXPECT_TRUE(level.shown("Room10Bottle.bottleTurned"));
}

TEST(Room10ItemsTest, AnItemOnTheWrongObjectChangesNothingAndStaysSelected) {
    struct Case {
        std::string until, item, target;
    };
    const Case cases[] = {
        {"press Room10Table.potion", "needle", "Room10Bottle.seal"},
        {"press Room10Mousetrap.twig", "twig", "Room10Mousetrap.threads"},
    };
    for (const Case& wrong : cases) {
        SCOPED_TRACE(wrong.item + " on " + wrong.target);
        Play level;
        level.playUntil(wrong.until);
        level_test::expectAWrongItemChangesNothing(level, wrong.item, wrong.target);
    }
}

// Collecting all open pages, instead of asking for one, also catches an old page that stays open
// under the new one.
TEST(Room10BookTest, EachMarkerOpensItsOwnPageAndTheOpenPagesMarkerChangesNothing) {
    Play level;
    level.playUntil("press Room10Table.book");
    const auto openPages = [&level] {
        Names open;
        for (int k = 1; k <= 4; ++k)
            if (level.shown("Room10Book.page" + std::to_string(k))) open.push_back("page" + std::to_string(k));
        return open;
    };
    EXPECT_EQ(openPages(), Names{"page1"});
    const auto& played = level.session.platform().audio().played;
    // Page 1 is open at the start, so the round begins elsewhere and each press is a real change.
    // It ends on 1, which makes marker 1 the open page's marker for the check below.
    for (int k : {3, 2, 4, 1}) {
        level.run("press Room10Book.pageMarker" + std::to_string(k) + "\nwait 1500\nexpect sound Common_BookFlipPage\n");
        EXPECT_EQ(openPages(), Names{"page" + std::to_string(k)});
        // A page must come to rest at its own start alpha, which isn't 1 for pages 2 and 4. The
        // 1500 wait comes before this reading.
        EXPECT_DOUBLE_EQ(level.object("Room10Book.page" + std::to_string(k))->alpha(),
                         level.object("Room10Book.page" + std::to_string(k))->startAlpha());
    }
    const size_t soundsBefore = played.size();
    const size_t streamBefore = level.streamSize();
    level.play({"press Room10Book.pageMarker1"});
    EXPECT_EQ(played.size(), soundsBefore);
    // The tap is recorded even though it changes no page and plays no sound.
    EXPECT_EQ(level.streamSize(), streamBefore + 2);
    EXPECT_EQ(openPages(), Names{"page1"});
}

TEST(Room10MatchboxTest, TheSeededStartTurnsAreUndoneByTheirComplementsInAnyOrder) {
    Play level;
    level.playUntil("press Room10Table.matchsticks");
    // Quarter turns per slice. The taps still needed are (4 - start) % 4, which gives 3, 2, 0, 1,
    // 2, 2, or ten in all; the % 4 keeps the upright slice 2 at no taps instead of four.
    const std::vector<int> start = {1, 2, 0, 3, 2, 2};
    for (size_t i = 0; i < start.size(); ++i) {
        const auto slice = level.object("Room10Matchsticks.puzzle_slice" + std::to_string(i));
        EXPECT_DOUBLE_EQ(slice->rotation(), start[i] * 90.0) << slice->name();
    }
    // Slice 0 four times round first: back at its start, nothing solved.
    level.play(Lines(4, "press Room10Matchsticks.puzzle_slice0"));
    EXPECT_FALSE(level.shown("Room10Matchsticks.takeMatches"));
    Lines taps;
    // Runs from slice 5 down to slice 0, so the solving tap is the third one on slice 0.
    for (int i = 5; i >= 0; --i)
        for (int n = 0; n < (4 - start[i]) % 4; ++n) taps.push_back("press Room10Matchsticks.puzzle_slice" + std::to_string(i));
    level.play(Lines(taps.begin(), taps.end() - 1));
    EXPECT_FALSE(level.shown("Room10Matchsticks.lightMatchstick"));
    level.run(taps.back() + "\nwait 1500\nexpect sound Room10_MatchboxOpen\n");
    EXPECT_TRUE(level.shown("Room10Matchsticks.takeMatches"));
    EXPECT_TRUE(level.shown("Room10Matchsticks.matches"));
    EXPECT_TRUE(level.shown("Room10Matchsticks.lightMatchstick"));
    EXPECT_FALSE(level.shown("Room10Table.matchesClosed"));
    const double turned = level.object("Room10Matchsticks.puzzle_slice1")->rotation();
    level.play({"tap Room10Matchsticks.puzzle_slice1"});
    EXPECT_DOUBLE_EQ(level.object("Room10Matchsticks.puzzle_slice1")->rotation(), turned) << "a solved box stays";
}

// The pairs of the memory game: card k of the one row with card k of the other.
Lines cardTaps(const Names& cards) {
    Lines taps;
    for (const std::string& card : cards) taps.push_back("press Room10Cards." + card);
    return taps;
}

// A card counts as turned when its _c2 side is shown. The result lists the tileX row before the
// tileY row, each by number, whatever the order of the taps.
Names turnedCards(const Play& level) {
    Names turned;
    for (const char* row : {"tileX", "tileY"})
        for (int k = 1; k <= 4; ++k) {
            const std::string card = row + std::to_string(k);
            if (level.shown("Room10Cards." + card + "_c2")) turned.push_back(card);
        }
    return turned;
}

TEST(Room10MemoryTest, AWrongTryTurnsEveryFoundPairBackInHardMode) {
    Play level;
    level.playUntil("press Room10Table.book");
    level.play({"back", "press Room10Table.cards"});
    level.play(cardTaps({"tileX1", "tileY1", "tileX2", "tileY2"}));
    EXPECT_EQ(turnedCards(level), (Names{"tileX1", "tileX2", "tileY1", "tileY2"}));
    // tileX3 and tileY4 have different numbers, so this is a miss, and it costs the two pairs
    // already found as well.
    level.play(cardTaps({"tileX3", "tileY4"}));
    EXPECT_EQ(turnedCards(level), Names{});
    // The pairs one after another, without a wrong try, solve it.
    level.play(cardTaps({"tileX4", "tileY4", "tileY2", "tileX2", "tileX3", "tileY3"}));
    EXPECT_FALSE(level.shown("Room10Cards.cardsSolved"));
    // Three pairs are found and the fourth is open, so six cards stay turned. Within a pair either
    // row may come first, as tileY2 before tileX2 shows.
    EXPECT_EQ(turnedCards(level).size(), 6U);
    level.run("press Room10Cards.tileY1\nwait 100\npress Room10Cards.tileX1\nwait 1500\n"
              "expect sound Room10_CardsFlip\n");
    EXPECT_TRUE(level.shown("Room10Cards.cardsSolved"));
    EXPECT_DOUBLE_EQ(level.object("Room10Cards.tileX1_c1")->startAlpha(), 3 / 255.0);
}

TEST(Room10MemoryTest, ACardTappedDuringThePauseAfterAMissComesBackTheSameOnResume) {
    Play level;
    level.playUntil("press Room10Table.book");
    level.play({"back", "press Room10Table.cards"});
    // A miss, and at once, inside the pause, a tap on a third card.
    level.run("press Room10Cards.tileX1\nwait 100\npress Room10Cards.tileY2\nwait 50\npress Room10Cards.tileX3\n"
              "wait 1500\n");
    EXPECT_EQ(turnedCards(level), Names{}) << "the tap in the pause turned nothing";
    // This is the first card of a new try. Had the tap on tileX3 counted, tileX4 would have been
    // the second card of a miss and wouldn't stay turned.
    level.play(cardTaps({"tileX4"}));
    EXPECT_EQ(turnedCards(level), Names{"tileX4"});

    // The recorded bytes are copied, then loaded into a second room from the same session. The
    // replay has to ignore the tap in the pause just as live play did, or the two snapshots
    // differ.
    const std::vector<uint8_t> stream = level.room->replay().bytes();
    const auto rebuilt = level.session.newRoom();
    ASSERT_TRUE(rebuilt);
    level.session.platform().stage().addChild(rebuilt);
    rebuilt->loadFromReplay(ByteArray(stream));
    // Both rooms get the same update with zero arguments before they are compared.
    level.room->update(0, 0);
    rebuilt->update(0, 0);
    EXPECT_EQ(escapes_test::roomSnapshot(*rebuilt), escapes_test::roomSnapshot(*level.room));
}

TEST(Room10ExitTest, TheExitViewHasNoBackButtonAndTheFloorsBottleTakesNoTaps) {
    Play level;
    // Stops after the fifth "back" of the shortest play, not the first.
    level.playUntil("back", 5);
    EXPECT_EQ(level.topScene(), "Room10Mousetrap");
    EXPECT_TRUE(level.shown("Room10Main.bottleDown"));
    EXPECT_TRUE(level.shown("Room10Mousetrap.bottleDown"));
    EXPECT_FALSE(level.object("Room10Main.bottleDown")->mouseEnabled());
    level.run("press Room10Mousetrap.bottleDown\nwait 1500\nexpect sound Room10_MouseToHuman\n");
    EXPECT_EQ(level.topScene(), "Room10Exit");
    EXPECT_FALSE(level.room->backButton()->visible());
}

}  // namespace
