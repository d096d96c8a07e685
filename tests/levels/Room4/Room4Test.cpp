// Level 4's composed conditions, its self-closing close-ups and its scarab,
// played in process from the shortest play's inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room4/SoundsRoom4.h"
#include "escapes/Inventory.h"
#include "escapes/SceneStack.h"
#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"

namespace {

using level_test::LevelSession;
using level_test::Lines;
using Names = std::vector<std::string>;

// The static is built on the first call and then reused, so the tests that create several levels
// share one folder.
const level_test::LevelFolder& room4() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room4");
    return folder;
}

// One level 4 on the stage, played through the driver's commands.
class Play : public level_test::LevelPlayer {
public:
    Play() : LevelPlayer(room4()) {}
};

// Being both the fixture and the player lets a test body give commands directly, and GoogleTest
// makes a new fixture, hence a new level, for each TEST_F. Tests that need several levels in one
// body use TEST with a local Play.
class Room4Test : public ::testing::Test, public Play {};

TEST_F(Room4Test, TheBookcaseGivesItsBookOnlyOnceTheGlowStoneSitsInItsSlot) {
    // playUntil plays the shortest play up to and including the named input, so the bookcase is
    // already open here.
    playUntil("press Room4Main.bookcase");
    const size_t before = streamSize();
    play({"press Room4Bookcase.book"});
    // A press adds two entries to the stream, whether or not the object accepts it.
    EXPECT_EQ(streamSize(), before + 2) << "a refused tap is still recorded";
    EXPECT_TRUE(shown("Room4Bookcase.book"));
    EXPECT_FALSE(shown("Room4Bookcase.button"));
    // The item command selects the stone, the slot takes it, and the same press on the book that
    // was refused above now succeeds.
    play({"item glowStone", "press Room4Bookcase.glowStoneSlot", "press Room4Bookcase.book"});
    EXPECT_TRUE(shown("Room4Bookcase.glowStone"));
    EXPECT_FALSE(shown("Room4Bookcase.book"));
    EXPECT_TRUE(shown("Room4Bookcase.button"));
    // The chair's stone left the main view with it; the placed one is the bookcase's own.
    EXPECT_FALSE(shown("Room4Main.glowStone"));
    play({"press Room4Bookcase.button"});
    EXPECT_EQ(topScene(), "Room4BookcaseBack");
}

TEST(Room4BookTest, TheBookOpensOnTheLastBuckleInAnyOrder) {
    // Three of the six possible orders are enough for each buckle to be the last one once.
    const Lines orders[] = {
        {"buckle1", "buckle2", "buckle3"},
        {"buckle3", "buckle1", "buckle2"},
        {"buckle2", "buckle3", "buckle1"},
    };
    for (const Lines& order : orders) {
        SCOPED_TRACE(order.front() + " first");
        // A new level for each order, since an opened book cannot be buckled again for the next
        // round.
        Play level;
        level.playUntil("press Room4Bookcase.book");
        level.play({"item book"});
        for (size_t i = 0; i < order.size(); ++i) {
            level.play({"press Room4Book." + order[i]});
            // With three buckles this is false for i = 0 and 1 and true for i = 2. Until then the
            // closed book must stay and both the knife and the open book must stay hidden.
            const bool last = i + 1 == order.size();
            EXPECT_EQ(level.shown("Room4Book.knife"), last);
            EXPECT_EQ(level.shown("Room4Book.openBook"), last);
            EXPECT_EQ(level.shown("Room4Book.closedBook"), !last);
        }
        level.run("expect sound Room4_BookOpen\n");
    }
}

TEST_F(Room4Test, BucklesLeftOpenStayOpenWhenTheBookIsClosedAndReopened) {
    playUntil("press Room4Bookcase.book");
    // Two of the three buckles are undone before leaving, which leaves the book one step short of
    // opening.
    play({"item book", "press Room4Book.buckle1", "press Room4Book.buckle3", "back"});
    EXPECT_EQ(topScene(), "Room4Bookcase");
    // An item leaves the inventory while its close-up is open and returns at the end of the list
    // when it is closed with back.
    EXPECT_EQ(inventory().back(), "book");
    play({"item book"});
    EXPECT_EQ(topScene(), "Room4Book");
    EXPECT_FALSE(shown("Room4Book.buckle1"));
    EXPECT_TRUE(shown("Room4Book.buckle2"));
    EXPECT_FALSE(shown("Room4Book.knife"));
    play({"press Room4Book.buckle2"});
    EXPECT_TRUE(shown("Room4Book.openBook"));
    // The knife closes the close-up and the book goes for good.
    play({"press Room4Book.knife"});
    EXPECT_EQ(topScene(), "Room4Bookcase");
    EXPECT_EQ(held("knife"), 1);
    EXPECT_EQ(held("book"), 0);
}

TEST_F(Room4Test, TheMusketCloseUpClosesItselfOnlyOnceBothPartsAreTaken) {
    playUntil("item musket");
    EXPECT_EQ(topScene(), "Room4Musket");
    // The musket is out of the inventory for as long as its close-up is open, although neither
    // part has been taken yet.
    EXPECT_EQ(held("musket"), 0);
    play({"press Room4Musket.trigger"});
    EXPECT_EQ(topScene(), "Room4Musket");
    // Leaving halfway gives the musket back. The trigger already taken must not reappear when it
    // is opened again.
    play({"back"});
    EXPECT_EQ(topScene(), "Room4Mantle");
    EXPECT_EQ(inventory().back(), "musket");
    play({"item musket"});
    EXPECT_TRUE(shown("Room4Musket.barrel"));
    EXPECT_FALSE(shown("Room4Musket.trigger"));
    play({"press Room4Musket.barrel"});
    EXPECT_EQ(topScene(), "Room4Mantle");
    // The musket is missing from this list: taking the second part closes the close-up without
    // returning it. The two parts stand at the end in the order they were taken.
    EXPECT_EQ(inventory(), (Names{"glowStone", "gun", "rope", "trigger", "barrel"}));
}

TEST(Room4ItemsTest, CombinationsWorkInEitherOrderOfSelection) {
    // The second row swaps the items within both pairs, gun with trigger and barrel with rope, but
    // keeps the gun pair first. That is why one expected inventory fits both rows.
    const Lines orders[] = {
        {"item gun", "item trigger", "item barrel", "item rope"},
        {"item trigger", "item gun", "item rope", "item barrel"},
    };
    for (const Lines& order : orders) {
        SCOPED_TRACE(order.front() + " first");
        Play level;
        // The shortest play has taken the barrel before this input, so the trigger is the last
        // part needed and all four items named above are held.
        level.playUntil("press Room4Musket.trigger");
        level.play(order);
        EXPECT_EQ(level.inventory(), (Names{"glowStone", "gunFixed", "barrelRope"}));
    }
}

TEST_F(Room4Test, TheCapFallsOnlyToTheRepairedGun) {
    playUntil("press Room4Bookcase.button");
    // The empty entry stands for a press with nothing selected; the other one tries an item that
    // does not fit.
    for (const std::string selection : {"", "item barrelRope"}) {
        SCOPED_TRACE(selection.empty() ? "empty-handed" : selection);
        // Comparing the whole inventory shows that a refused item is neither used up nor moved.
        const Names before = inventory();
        if (!selection.empty()) play({selection});
        play({"press Room4BookcaseBack.cap"});
        EXPECT_TRUE(shown("Room4BookcaseBack.cap"));
        EXPECT_EQ(inventory(), before);
        if (!selection.empty()) play({selection});  // drops the selection again
    }
    // The gun is spent on the cap, so it leaves the inventory together with it.
    play({"item gunFixed", "press Room4BookcaseBack.cap"});
    EXPECT_FALSE(shown("Room4BookcaseBack.cap"));
    EXPECT_EQ(held("gunFixed"), 0);
}

TEST_F(Room4Test, TheWindingKeyTakesTheBarrelOnItsRopeOnlyOnceTheCapIsGone) {
    playUntil("press Room4Bookcase.button");
    // Straight at the key beneath the cap: the cap is asked first, so nothing is used up.
    play({"item barrelRope", "tap Room4BookcaseBack.windingKey"});
    EXPECT_TRUE(shown("Room4BookcaseBack.windingKey"));
    EXPECT_EQ(held("barrelRope"), 1);
    // The refused barrelRope is still selected, so naming it again puts it down before the gun is
    // picked. Once the cap is gone, the key is pressed with nothing in hand, which shows that the
    // cap was not the only thing holding it.
    play({"item barrelRope", "item gunFixed", "press Room4BookcaseBack.cap", "press Room4BookcaseBack.windingKey"});
    EXPECT_TRUE(shown("Room4BookcaseBack.windingKey")) << "empty-handed the key stays";
    play({"item barrelRope", "press Room4BookcaseBack.windingKey"});
    EXPECT_FALSE(shown("Room4BookcaseBack.windingKey"));
    EXPECT_EQ(held("barrelRope"), 0);
    EXPECT_EQ(inventory().back(), "windingKey");
}

TEST_F(Room4Test, TheBoxOpensOnTheThirdTurnAfterTheKeyGoesIn) {
    // The 2 stops at the second press of the mantle in the shortest play. The first visit comes
    // too early, before the winding key is held.
    playUntil("press Room4Main.mantle", 2);
    // The key is held but not selected, so the hotspot must refuse and leave it in the inventory.
    play({"press Room4Mantle.placeKey"});
    EXPECT_TRUE(shown("Room4Mantle.placeKey"));
    EXPECT_EQ(held("windingKey"), 1);
    play({"item windingKey", "press Room4Mantle.placeKey"});
    EXPECT_TRUE(shown("Room4Mantle.inserted1"));
    // Each press hides one key position and shows the next, with the box still shut. The third
    // press, on inserted3, comes after the loop because it opens the box and shows no further
    // position.
    const std::pair<const char*, const char*> turns[] = {
        {"Room4Mantle.inserted1", "Room4Mantle.inserted2"},
        {"Room4Mantle.inserted2", "Room4Mantle.inserted3"},
    };
    for (const auto& [from, to] : turns) {
        play({std::string("press ") + from});
        EXPECT_FALSE(shown(from));
        EXPECT_TRUE(shown(to));
        EXPECT_FALSE(shown("Room4Mantle.boxOpen"));
    }
    play({"press Room4Mantle.inserted3"});
    // The main view's boxOpen is checked as well because it follows the mantle's. The key and the
    // diamond come into view with the open box.
    for (const char* name : {"Room4Mantle.boxOpen", "Room4Main.boxOpen", "Room4Mantle.key", "Room4Mantle.diamond"}) {
        EXPECT_TRUE(shown(name)) << name;
    }
    EXPECT_FALSE(shown("Room4Mantle.inserted3"));
}

TEST_F(Room4Test, TheFireplaceLockWaitsForTheKnifeThenForTheKey) {
    playUntil("press Room4Main.fireplace");
    // The key is tried on the brick first. The second "item key" puts it down, so that the knife
    // below is selected alone and not used together with it.
    play({"item key", "press Room4Fireplace.brick", "item key"});
    EXPECT_TRUE(shown("Room4Fireplace.brick"));
    EXPECT_FALSE(shown("Room4Fireplace.lock"));
    EXPECT_EQ(inventory(), (Names{"key", "knife"}));
    play({"item knife", "press Room4Fireplace.brick"});
    EXPECT_TRUE(shown("Room4Fireplace.lock"));
    // Nothing is selected here: the lock is in view but stays shut until the key is chosen.
    play({"press Room4Fireplace.lock"});
    EXPECT_FALSE(shown("Room4Fireplace.stairs"));
    play({"item key", "press Room4Fireplace.lock"});
    EXPECT_TRUE(shown("Room4Fireplace.stairs"));
    EXPECT_TRUE(shown("Room4Main.stairs"));
    // An empty inventory shows that the brick used up the knife and the lock used up the key.
    EXPECT_TRUE(inventory().empty());
}

// The main view's stairs are wired to nothing; the level ends only from the fireplace.
TEST_F(Room4Test, TheMainViewsStairsLeadNowhere) {
    playUntil("press Room4Fireplace.lock");
    const size_t before = streamSize();
    // A press that reached an object would add two entries on top of the one for back.
    play({"back", "tap Room4Main.stairs"});
    EXPECT_EQ(streamSize(), before + 1) << "only the back button is recorded";
    EXPECT_EQ(topScene(), "Room4Main");
    EXPECT_FALSE(room->finished());
}

TEST(Room4ScarabTest, TheScarabIsReportedOnceAndNotAgainWhenFoundBefore) {
    for (const bool foundBefore : {false, true}) {
        SCOPED_TRACE(foundBefore ? "found before" : "first time");
        Play level;
        // The mark has to be set before play begins, because it decides whether the later pickup
        // is reported.
        if (foundBefore) level.room->markDiamondAsFound(2);
        level.playUntil("press Room4Mantle.inserted3");
        EXPECT_TRUE(level.shown("Room4Mantle.diamond"));
        // A scarab found before can still be seen and taken, with the same sound. Just the "event
        // found" line is missing, so the count in the printed lines is 0 and not 1.
        const Lines printed = level.run("press Room4Mantle.diamond\nwait 1500\nexpect sound Common_DiamondPickup\n");
        EXPECT_FALSE(level.shown("Room4Mantle.diamond"));
        EXPECT_EQ(std::count(printed.begin(), printed.end(), "event found"), foundBefore ? 0 : 1);
    }
}

// The level's own table; what it leaves unanswered goes on to the common one.
TEST(Room4SoundsTest, TheTableAnswersTheLevelsMessages) {
    // A nullptr row expects this table to have no answer. Turning the key from inserted1 to
    // inserted2 hides one and shows the other; with no sound for the hide, a turn makes a single
    // Room4_KeyRotate.
    level_test::expectSoundsOf(SoundsRoom4(), {
        {"Room4Bookcase.glowStone.show", "Room4_PutGlowStone"},
        {"Room4Fireplace.stairs.show", "Room4_SecretStairsOpen"},
        {"Room4Mantle.inserted1.show", "Room4_KeyInsert"},
        {"Room4Mantle.inserted2.show", "Room4_KeyRotate"},
        {"Room4Mantle.inserted3.show", "Room4_KeyRotate"},
        {"Room4Book.openBook.show", "Room4_BookOpen"},
        {"Room4Book.buckle3.hide", "Room4_BookBuckle"},
        {"Room4Fireplace.brick.hide", "Room4_BrickRemove"},
        {"Room4BookcaseBack.cap.hide", "Room4_PistolShot"},
        {"Room4Mantle.boxOpen.show", "Common_WoodChestOpen"},
        {"SceneStack.push.Room4Musket", "Common_GenericItemZoom"},
        {"SceneStack.push.Room4Book", "Common_GenericItemZoom"},
        {"SceneStack.push.Room4BookcaseBack", "Common_WoodWalk"},
        {"SceneStack.pop.Room4Mantle", "Common_WoodWalk"},
        // Closing a close-up, the scarab and the main view's stairs follow nothing here.
        {"SceneStack.pop.Room4Book", nullptr},
        {"SceneStack.pop.Room4Musket", nullptr},
        {"Room4Mantle.diamond.hide", nullptr},
        {"Room4Main.stairs.show", nullptr},
        {"Room4Mantle.inserted1.hide", nullptr},
    });
}

}  // namespace
