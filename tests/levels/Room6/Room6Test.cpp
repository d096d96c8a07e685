// Level 6's combination chain, its conditions on items, the bottle's dial
// lock and the locked door, played in process through the driver's commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "escapes/Inventory.h"
#include "levels/LevelPlay.h"

namespace {

using level_test::Lines;
using Names = std::vector<std::string>;

// The folder is looked up on the first call and then reused by each Play in this program run.
const level_test::LevelFolder& room6() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room6");
    return folder;
}

// One level 6 on the stage.
class Play : public level_test::LevelPlayer {
public:
    Play() : LevelPlayer(room6()) {}

    // Gives an empty string when nothing is selected, which the combination cases below use to
    // state that a successful pair leaves no selection.
    std::string selected() const {
        const auto& item = room->inventory()->selectedItem();
        return item ? item->name() : "";
    }
    // Compares whole output lines, so the sound must be given by its full name; a prefix does not
    // match.
    bool heard(const Lines& lines, const std::string& sound) const {
        return std::find(lines.begin(), lines.end(), "sound " + sound) != lines.end();
    }
};

// Fork and knife, the tape cut into a ribbon, and the nuts: nothing combined yet.
const Lines FORK_RIBBON_AND_NUTS = {
    "press Room6Main.lefttable", "press Room6TableLeft.fork", "press Room6TableLeft.knife", "back",
    "press Room6Main.painting", "item knife", "press Room6Painting.knife", "press Room6Painting.rubberTape", "back",
    "press Room6Main.righttable", "press Room6TableRight.nuts", "back",
};

// The items left after the common opening are fork, ribbon and nuts, in that order. A matching
// pair disappears and its product goes to the end: ribbon with fork leaves nuts, slingshot. A pair
// that does not match keeps all three items and selects the second one pressed.
TEST(Room6CombinationTest, EachPairCombinesInEitherOrderAndOtherPairsOnlyMoveTheSelection) {
    struct Case {
        Lines selections;
        Names inventory;
        std::string selected;
    };
    // The last two cases chain both combinations, with the second pair taken once as slingshot
    // then nuts and once as nuts then slingshot.
    const Case cases[] = {
        {{"ribbon", "fork"}, {"nuts", "slingshot"}, ""},
        {{"fork", "ribbon"}, {"nuts", "slingshot"}, ""},
        {{"fork", "nuts"}, {"fork", "ribbon", "nuts"}, "nuts"},
        {{"ribbon", "nuts"}, {"fork", "ribbon", "nuts"}, "nuts"},
        {{"ribbon", "fork", "slingshot", "nuts"}, {"slingshotLoaded"}, ""},
        {{"fork", "ribbon", "nuts", "slingshot"}, {"slingshotLoaded"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selections.front() + " then " + c.selections[1]);
        // A combination uses up its items, so each case needs a level of its own.
        Play level;
        level.play(FORK_RIBBON_AND_NUTS);
        Lines presses;
        for (const std::string& item : c.selections) presses.push_back("item " + item);
        level.play(presses);
        EXPECT_EQ(level.inventory(), c.inventory);
        EXPECT_EQ(level.selected(), c.selected);
    }
}

TEST(Room6ChandelierTest, OnlyTheLoadedSlingshotBringsTheCrystalDownOntoTheCentreTable) {
    Play level;
    level.play(FORK_RIBBON_AND_NUTS);
    // The slingshot is made but not loaded, so this shot must fail and leave it selected.
    level.play({"item ribbon", "item fork", "item slingshot", "press Room6Main.chandelier"});
    EXPECT_TRUE(level.shown("Room6Main.chandelier"));
    EXPECT_FALSE(level.shown("Room6Main.chandelierCut"));
    EXPECT_EQ(level.selected(), "slingshot");
    EXPECT_FALSE(level.shown("Room6TableCenter.crystalDropped"));

    // The slingshot is still selected from the failed shot, so choosing the nuts is enough to load
    // it. The product then has to be selected before the chandelier is pressed. The output of run
    // is kept because the sound can only be checked there.
    const Lines shot = level.run("item nuts\nwait 1500\nitem slingshotLoaded\npress Room6Main.chandelier\nwait 1500\n");
    EXPECT_TRUE(level.heard(shot, "Room6_SlingshotChandalier")) << "heard from the main view";
    EXPECT_FALSE(level.shown("Room6Main.chandelier"));
    EXPECT_TRUE(level.shown("Room6Main.chandelierCut"));
    EXPECT_TRUE(level.shown("Room6TableCenter.crystalDropped"));
    // The fallen crystal alone does not reveal the key on the centre table.
    EXPECT_FALSE(level.shown("Room6TableCenter.key"));
    EXPECT_EQ(level.held("slingshotLoaded"), 0);
}

TEST(Room6FireplaceTest, TheCorkscrewComesOutOfTheFireOnlyWithTheTweezersWhichItUsesUp) {
    Play level;
    // The tweezers are in the inventory but not selected at the first try, which shows that
    // holding them is not enough.
    level.play({"press Room6Main.centertable", "press Room6TableCenter.tweezers", "back", "press Room6Main.fireplace",
                "press Room6Fireplace.corkscrew"});
    EXPECT_TRUE(level.shown("Room6Fireplace.corkscrew"));
    EXPECT_EQ(level.inventory(), Names{"tweezers"});
    level.play({"item tweezers", "press Room6Fireplace.corkscrew"});
    EXPECT_FALSE(level.shown("Room6Fireplace.corkscrew"));
    // Comparing the whole inventory proves two things at once: the corkscrew was gained and the
    // tweezers are gone.
    EXPECT_EQ(level.inventory(), Names{"corkscrew"});
}

// The right table with the bottle opened, the dials at their first faces.
void openTheBottle(Play& level) {
    // The play runs up to and including the named press, which opens the bottle.
    level.playUntil("press Room6TableRight.corkscrew");
    // A failed ASSERT leaves only this helper, not the calling test, and it requires the helper to
    // return void.
    ASSERT_TRUE(level.shown("Room6Main.potionOpen")) << "the main view's bottle follows";
}

// Turns short dial names into press commands, so that lock2 becomes press Room6TableRight.lock2.
Lines dialPresses(const Lines& dials) {
    Lines presses;
    for (const std::string& dial : dials) presses.push_back("press Room6TableRight." + dial);
    return presses;
}

// Taps straight at two dials, as a replay delivers them.
bool dialTapsRecordNothing(Play& level) {
    // An accepted tap makes the recorded stream longer, so an unchanged size means that both taps
    // were ignored. Looking at the faces alone would not show whether a tap had been recorded.
    const size_t before = level.streamSize();
    level.run("tap Room6TableRight.lock1\ntap Room6TableRight.lock3\nwait 500\n");
    return level.streamSize() == before;
}

TEST(Room6DialLockTest, TheDialsTakeNoTapsBeforeTheBottleIsOpened) {
    Play level;
    // Taking the nuts brings the play to the right table while the bottle is still closed.
    level.playUntil("press Room6TableRight.nuts");
    EXPECT_TRUE(dialTapsRecordNothing(level));
    // The first face counts as shown while its dial does not, because the two are switched
    // separately.
    EXPECT_TRUE(level.shown("Room6TableRight.lock1_s1"));
    EXPECT_FALSE(level.shown("Room6TableRight.lock1"));
}

TEST(Room6DialLockTest, TheAnswerSolvesInAnyOrderAndADialPastItsAnswerGoesRoundAgain) {
    // The press counts follow from starting on the first faces: two steps reach lock1_s3, one
    // reaches lock2_s2 and six reach lock3_s7, nine presses in all.
    const Lines l1 = {"lock1", "lock1"}, l2 = {"lock2"}, l3(6, "lock3");
    auto concat = [](std::vector<Lines> parts) {
        Lines all;
        for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // In the last order dial 2 passes through faces 2, 3, 4, 5, 1 and 2, so its six presses end
    // where a single one would. The third order mixes the dials but keeps the same count for each.
    const std::vector<Lines> orders = {
        concat({l1, l2, l3}),
        concat({l3, l2, l1}),
        {"lock3", "lock1", "lock3", "lock2", "lock3", "lock3", "lock1", "lock3", "lock3"},
        // Dial 2 turned past its answer, round its five faces and back to it.
        concat({Lines(6, "lock2"), l1, l3}),
    };
    for (const Lines& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        Play level;
        openTheBottle(level);
        // All presses but the last are played first, to prove that the lock does not open early.
        // The final press then runs by itself so that its output can be searched for the sound.
        level.play(dialPresses(Lines(order.begin(), order.end() - 1)));
        EXPECT_FALSE(level.shown("Room6TableRight.specialGlass")) << "one turn short";
        const Lines last = level.run("press Room6TableRight." + order.back() + "\nwait 1500\n");
        EXPECT_TRUE(level.heard(last, "Room6_PotionReady"));
        EXPECT_TRUE(level.shown("Room6TableRight.specialGlass"));
        EXPECT_TRUE(level.shown("Room6TableRight.specialGlassBackground"));
        EXPECT_FALSE(level.shown("Room6Main.specialGlassBackground")) << "not linked with the table's";
        for (const char* dial : {"lock1", "lock2", "lock3"}) {
            EXPECT_FALSE(level.shown(std::string("Room6TableRight.") + dial));
        }
    }
}

TEST(Room6DialLockTest, TheSolvedDialsRecordNoFurtherTaps) {
    Play level;
    // Stops after the sixth press of lock3, the one that solves the lock.
    level.playUntil("press Room6TableRight.lock3", 6);
    ASSERT_TRUE(level.shown("Room6TableRight.specialGlass"));
    EXPECT_TRUE(dialTapsRecordNothing(level));
    // The faces still stand on their answers after the taps; a turn would have moved lock1 on to
    // s1 and lock3 on to s8.
    EXPECT_TRUE(level.shown("Room6TableRight.lock1_s3"));
    EXPECT_TRUE(level.shown("Room6TableRight.lock3_s7"));
}

TEST(Room6DoorTest, TheLockedDoorAnswersEveryItemButTheKeyWithItsLockedSound) {
    Play level;
    // The fork is taken along as a wrong item to try on the door, and the ladders are placed
    // because they lead to the upper view.
    level.play({"press Room6Main.lefttable", "press Room6TableLeft.fork", "back", "press Room6Main.painting",
                "press Room6Painting.laddersStart", "back", "item ladders", "press Room6Main.placeLadders",
                "press Room6Main.ladders"});
    // The presses below name objects of the upper view, so the test stops if the climb did not get
    // there.
    ASSERT_EQ(level.topScene(), "Room6Upper");
    // Both tries run on one level: the first is empty-handed, the second has the fork selected.
    // This works because a refused try leaves the door and the inventory as they were.
    for (const std::string& input : {std::string("press Room6Upper.lockedDoor"),
                                     std::string("item fork\npress Room6Upper.lockedDoor\nitem fork")}) {
        SCOPED_TRACE(input);
        const Lines lines = level.run(input + "\nwait 1500\n");
        EXPECT_TRUE(level.heard(lines, "Common_DoorLocked"));
        EXPECT_TRUE(level.shown("Room6Upper.lockedDoor"));
        EXPECT_FALSE(level.shown("Room6Upper.doorUnlocked"));
        EXPECT_EQ(level.inventory(), Names{"fork"});
    }
}

TEST(Room6DoorTest, TheKeyUnlocksBothViewsDoorsButOnlyTheUpperOneLeads) {
    Play level;
    // This press is the one that uses the key, so the checks see the state just after unlocking.
    level.playUntil("press Room6Upper.lockedDoor");
    EXPECT_TRUE(level.shown("Room6Main.doorUnlocked"));
    EXPECT_TRUE(level.shown("Room6Upper.doorUnlocked"));
    // The main view shows the open door as a picture only; the exit is taken from the upper view.
    EXPECT_FALSE(level.object("Room6Main.doorUnlocked")->mouseEnabled());
    EXPECT_TRUE(level.object("Room6Upper.doorUnlocked")->mouseEnabled());
    // The key is used up, and the play holds nothing else at this point.
    EXPECT_TRUE(level.inventory().empty());
}

}  // namespace
