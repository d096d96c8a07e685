// Level 5's shield sets joined by their counter, the turning stone circle,
// the paper close-up and the items that refuse the wrong hotspot, played in
// process through the driver's commands from the shortest play's inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room5/Room5StatueBase.h"
#include "escapes/Inventory.h"
#include "escapes/SceneStack.h"
#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"

namespace {

using level_test::Lines;
using level_test::Names;

const level_test::LevelFolder& room5() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room5");
    return folder;
}

// One level 5 on the stage.
class Play : public level_test::LevelPlayer {
public:
    Play() : LevelPlayer(room5()) {}

    // A real press at the object's origin, wherever it has moved to.
    void clickOn(const std::string& name) {
        // The origin is read at the time of the call, so a shield that has been swapped is pressed
        // where it stands now. The fractions are cut off to give whole coordinates, and the wait
        // lets a swap finish before the caller looks.
        const auto point = object(name)->localToGlobal({0, 0});
        run("click " + std::to_string(int(point.x)) + " " + std::to_string(int(point.y)) + "\nwait 1500\n");
    }

    // The shields of a set, named by the slot each stands in, slot 1 first.
    Names slotsOf(const std::string& set) const {
        // A freshly made document has not been shuffled, so its shield n still stands in slot n
        // and gives that slot's position.
        const auto created = level_test::makeDocument<Room5StatueBase>();
        Names slots;
        for (int slot = 1; slot <= 3; ++slot) {
            const auto home = created->getChildByName(set + "Shield" + std::to_string(slot));
            for (int k = 1; k <= 3; ++k) {
                const auto shield = object("Room5StatueBase." + set + "Shield" + std::to_string(k));
                // Exact comparison works because a swapped shield takes over the slot's own
                // coordinates. A shield that is still moving matches no slot, and the list then
                // has fewer than three names, so call this after the swap has ended.
                if (shield->x() == home->x() && shield->y() == home->y()) slots.push_back(shield->name());
            }
        }
        return slots;
    }
};

// Fixture and player in one, so test bodies can call the commands and the helpers above directly.
class Room5Test : public ::testing::Test, public Play {};

// The fewest swaps that put each set back in order, from its start.
const std::vector<std::pair<std::string, Lines>> SOLUTIONS = {
    {"green", {"greenShield1", "greenShield2"}},
    {"red", {"redShield3", "redShield1", "redShield3", "redShield2"}},
    {"blue", {"blueShield3", "blueShield1", "blueShield3", "blueShield2"}},
};

// Two taps make one swap. Red starts as 3, 1, 2 from slot 1 on: tapping redShield3 and redShield1
// gives 1, 3, 2, and tapping redShield3 and redShield2 then gives 1, 2, 3. Green needs a single
// swap.
Lines tapsOn(const Lines& shields) {
    Lines taps;
    for (const auto& shield : shields) taps.push_back("tap Room5StatueBase." + shield);
    return taps;
}

// The shuffle has to come out the same in every run, because SOLUTIONS and the slot orders
// expected below are written for exactly these starts.
TEST_F(Room5Test, EachShieldSetStartsAsItsSeedShufflesIt) {
    EXPECT_EQ(slotsOf("green"), (Names{"greenShield2", "greenShield1", "greenShield3"}));
    EXPECT_EQ(slotsOf("red"), (Names{"redShield3", "redShield1", "redShield2"}));
    EXPECT_EQ(slotsOf("blue"), (Names{"blueShield3", "blueShield1", "blueShield2"}));
}

TEST_F(Room5Test, ShieldsUnderTheClosedCoverRecordTheirTapButSelectNothing) {
    playUntil("press Room5Statue.base");
    const size_t before = streamSize();
    const Lines printed = play(tapsOn({"greenShield1", "greenShield2"}));
    // Two entries for each of the two taps. The shields receive them through the cover, but no
    // selection follows: the marker stays off and the order is unchanged.
    EXPECT_EQ(streamSize(), before + 4);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "message Room5StatueBase.greenShield1.used.emptyHanded"), 1);
    EXPECT_FALSE(shown("Room5StatueBase.marker"));
    EXPECT_EQ(slotsOf("green"), (Names{"greenShield2", "greenShield1", "greenShield3"}));
}

TEST_F(Room5Test, OnceTheCoverIsBrokenOneSwapSolvesTheGreenSetAndItsShieldsGoDead) {
    playUntil("press Room5StatueBase.breakCover");
    EXPECT_FALSE(shown("Room5StatueBase.coverClosed"));
    // The statue's open cover appears with the broken one here, and the main view's shared sprite
    // follows it.
    EXPECT_TRUE(shown("Room5Statue.coverOpen"));
    EXPECT_TRUE(shown("Room5Main.coverOpen"));
    // A press by position shows that nothing lies over the shield any more.
    clickOn("Room5StatueBase.greenShield1");
    EXPECT_TRUE(shown("Room5StatueBase.marker"));
    // The swap message names the shield selected first and then the one tapped second.
    run("tap Room5StatueBase.greenShield2\nexpect message Room5StatueBase.swap.greenShield1.greenShield2\n"
        "expect sound Common_MetalClick\nwait 1500\n");
    EXPECT_FALSE(shown("Room5StatueBase.marker"));
    EXPECT_EQ(slotsOf("green"), (Names{"greenShield1", "greenShield2", "greenShield3"}));
    // A press where a solved shield stands reaches nothing that records.
    const size_t solved = streamSize();
    // The shields now stand in their own slots, and the presses go to those places. An entry in
    // the stream here would mean that a solved shield still reacts.
    clickOn("Room5StatueBase.greenShield3");
    clickOn("Room5StatueBase.greenShield1");
    EXPECT_EQ(streamSize(), solved);
    EXPECT_FALSE(shown("Room5StatueBase.marker"));
}

TEST_F(Room5Test, TheSelectedShieldTappedAgainIsLetGo) {
    playUntil("press Room5StatueBase.breakCover");
    play(tapsOn({"redShield1"}));
    EXPECT_TRUE(shown("Room5StatueBase.marker"));
    play(tapsOn({"redShield1"}));
    EXPECT_FALSE(shown("Room5StatueBase.marker"));
    // Nothing is selected any more: the next two taps make one swap.
    play(tapsOn({"redShield3", "redShield1"}));
    // From 3, 1, 2 a single swap of redShield3 and redShield1 gives 1, 3, 2.
    EXPECT_EQ(slotsOf("red"), (Names{"redShield1", "redShield3", "redShield2"}));
}

TEST_F(Room5Test, EachSetKeepsItsOwnSelectionWhileTheMarkerFollowsTheLastTap) {
    playUntil("press Room5StatueBase.breakCover");
    const auto marker = object("Room5StatueBase.marker");
    const auto red3 = object("Room5StatueBase.redShield3");
    // Two selections are now open at once, one in each set. A single marker serves them all, so it
    // moves on to the red shield tapped last.
    play(tapsOn({"greenShield1", "redShield3"}));
    EXPECT_TRUE(marker->enabled());
    EXPECT_EQ(marker->x(), red3->x());
    EXPECT_EQ(marker->y(), red3->y());
    // A green tap swaps with the green selection; the red one stays.
    const Lines green = play(tapsOn({"greenShield2"}));
    EXPECT_NE(std::find(green.begin(), green.end(), "message Room5StatueBase.swap.greenShield1.greenShield2"),
              green.end());
    // The green swap hides the marker even though redShield3 is still selected, so the marker
    // alone does not tell whether a selection is open.
    EXPECT_FALSE(marker->enabled());
    // One red tap is enough for a swap, because redShield3 was selected before the green set was
    // solved.
    const Lines red = play(tapsOn({"redShield1"}));
    EXPECT_NE(std::find(red.begin(), red.end(), "message Room5StatueBase.swap.redShield3.redShield1"), red.end());
    EXPECT_EQ(slotsOf("red"), (Names{"redShield1", "redShield3", "redShield2"}));
}

TEST(Room5BoxTest, TheBoxOpensOnceOnTheThirdSolvedSetInAnyOrder) {
    // These are positions in SOLUTIONS: 0 is green, 1 red, 2 blue. Across the three orders each
    // set is the last one once.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
    for (const auto& order : orders) {
        SCOPED_TRACE(SOLUTIONS[order.front()].first + " first");
        Play level;
        level.playUntil("press Room5StatueBase.breakCover");
        // Gathers the output of all three sets, so the counts below would also catch a box that
        // opened early or a second time.
        Lines printed;
        for (size_t i = 0; i < order.size(); ++i) {
            const Lines lines = level.play(tapsOn(SOLUTIONS[order[i]].second));
            printed.insert(printed.end(), lines.begin(), lines.end());
            const bool last = i + 1 == order.size();
            EXPECT_EQ(level.shown("Room5StatueBase.boxDoorOpen"), last);
            EXPECT_EQ(level.shown("Room5StatueBase.keyPart1"), last);
        }
        EXPECT_EQ(std::count(printed.begin(), printed.end(), "message Room5StatueBase.boxDoorOpen.show"), 1);
        EXPECT_EQ(std::count(printed.begin(), printed.end(), "sound Common_StoneDrawerOpen"), 1);
    }
}

TEST(Room5ButtonTest, OnlyTheLastFourPressesCountOnceTheCircleIsPlaced) {
    struct Case {
        Lines presses;
        bool opens;
    };
    // In the first row the leading button1 drops out and 4, 2, 1, 3 remain, which opens the tomb.
    // The second row has the right buttons in the wrong order, and the third stops one press
    // short.
    const Case cases[] = {
        {{"button1", "button4", "button2", "button1", "button3"}, true},
        {{"button4", "button2", "button3", "button1"}, false},
        {{"button4", "button2", "button1"}, false},
    };
    for (const Case& c : cases) {
        Play level;
        // This input leaves the circle selected, so the later press on placeCircle puts it in
        // without another item command.
        level.playUntil("item circle");
        Lines taps;
        for (const auto& button : c.presses) taps.push_back("tap Room5TombOpen." + button);
        // Before the circle is in its socket the buttons are hidden and take nothing.
        const size_t before = level.streamSize();
        level.play(taps);
        EXPECT_EQ(level.streamSize(), before);
        level.play({"press Room5TombOpen.placeCircle"});
        EXPECT_TRUE(level.shown("Room5TombOpen.button1"));
        // The same taps again, now with the buttons in view. The earlier ones must not have
        // counted, or the short third row could be completed by them.
        level.play(taps);
        EXPECT_EQ(level.shown("Room5Tomb.key"), c.opens);
        EXPECT_EQ(level.shown("Room5Main.tombTopOpen"), c.opens);
        EXPECT_EQ(level.topScene(), c.opens ? "Room5Tomb" : "Room5TombOpen");
        // Solving the panel returns to the tomb and takes away the hotspot that led to it.
        EXPECT_EQ(level.shown("Room5Tomb.bottom"), !c.opens) << "the solved panel cannot be entered again";
    }
}

TEST_F(Room5Test, TheCircleTurnsStraightToTheButtonsAngleNeverAcrossZero) {
    playUntil("press Room5TombOpen.placeCircle");
    const auto circle = object("Room5TombOpen.circle");
    play({"press Room5TombOpen.button4"});
    EXPECT_EQ(circle->rotation(), 270);
    // Sent without a wait, so the turn is still under way when the loop starts to watch it.
    run("press Room5TombOpen.button1\n");
    double last = circle->rotation();
    // Going from 270 to 0, the shorter way would be up through 360. The angle must instead fall or
    // stand still at each step and never drop below 0. The 40 waits of 16 add up to 640, by which
    // time the turn must have ended exactly at 0.
    for (int frame = 0; frame < 40; ++frame) {
        run("wait 16\n");
        EXPECT_LE(circle->rotation(), last) << "frame " << frame;
        EXPECT_GE(circle->rotation(), 0) << "frame " << frame;
        last = circle->rotation();
    }
    EXPECT_EQ(circle->rotation(), 0);
}

TEST(Room5ItemsTest, AWrongItemChangesNothingAndStaysSelected) {
    struct Case {
        std::string before;
        Lines commands;  // after the shortest play's inputs up to before
        std::string item, target;
    };
    // The last row has no input to stop at, so it starts from a new level. Its own commands fetch
    // the handle and then open the paper, which brings the wrong item and its target together.
    const Case cases[] = {
        {"press Room5Door.candle", {}, "candle", "Room5Door.closedDoor"},
        {"press Room5Statue.base", {}, "keyPart2", "Room5StatueBase.breakCover"},
        {"press Room5StatueBase.keyPart1", {}, "keyPart2", "Room5TombOpen.placeCircle"},
        {"",
         {"press Room5Main.tomb", "press Room5Tomb.handle", "back", "press Room5Main.door", "press Room5Door.paper",
          "item paper"},
         "handle", "Room5Paper.keyMap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item + " on " + c.target);
        Play level;
        if (!c.before.empty()) level.playUntil(c.before);
        level.play(c.commands);
        level_test::expectAWrongItemChangesNothing(level, c.item, c.target, "tap");
    }
}

TEST(Room5ItemsTest, EitherPartSelectedFirstMakesTheCombination) {
    struct Case {
        std::string before, first, second, result;
    };
    // The rows come in pairs that differ just in which part is selected first; both must give the
    // same result.
    const Case cases[] = {
        {"press Room5Statue.keyPart2", "handle", "pick", "screwdriver"},
        {"press Room5Statue.keyPart2", "pick", "handle", "screwdriver"},
        {"press Room5StatueBase.keyPart1", "keyPart1", "keyPart2", "circle"},
        {"press Room5StatueBase.keyPart1", "keyPart2", "keyPart1", "circle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " then " + c.second);
        Play level;
        level.playUntil(c.before);
        level.play({"item " + c.first, "item " + c.second});
        const Names held = level.inventory();
        // The new item goes to the end of the inventory, both parts are used up, and nothing stays
        // selected.
        EXPECT_EQ(held.back(), c.result);
        EXPECT_EQ(std::count(held.begin(), held.end(), c.first), 0);
        EXPECT_EQ(std::count(held.begin(), held.end(), c.second), 0);
        EXPECT_EQ(level.selected(), "");
    }
}

TEST_F(Room5Test, ThePaperLeavesTheInventoryWhileItsCloseUpIsOpen) {
    playUntil("press Room5Door.candle");
    run("item paper\nexpect sound Common_Paper\nwait 1500\n");
    EXPECT_EQ(topScene(), "Room5Paper");
    // With the paper out of the inventory, the candle is the only item left to choose.
    EXPECT_EQ(inventory(), (Names{"candle"}));
    EXPECT_EQ(selected(), "");
    run("item candle\nwait 1500\npress Room5Paper.keyMap\nexpect sound Room5_CandleMatch\nwait 1500\n");
    EXPECT_TRUE(shown("Room5Paper.keyMapLit"));
    play({"back"});
    EXPECT_EQ(topScene(), "Room5Door");
    // The paper is back, and the candle is gone because lighting the map used it up.
    EXPECT_EQ(inventory(), (Names{"paper"}));
    play({"item paper"});
    EXPECT_TRUE(shown("Room5Paper.keyMapLit")) << "the lit map stays lit";
}

}  // namespace
