// Level 13's wiring played in process from the shortest play's inputs: the
// items that each hotspot takes and refuses, the tile sequence, the two dial
// locks, the taps that do nothing, the note's close-up and the scarab.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/levels/Room13/SoundsRoom13.h"
#include "escapes/Inventory.h"
#include "escapes/ReplayRoundTrip.h"
#include "game/GameMain.h"
#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "util/ByteArray.h"

namespace {

using level_test::Lines;
using Names = std::vector<std::string>;

// Drives one run of Room13 through the shared level player. Inputs change the room for good, so a
// test with several cases makes a new Play for each of them.
class Play : public level_test::LevelPlayer {
public:
    Play() : LevelPlayer(level_test::levelFolder("Room13")) {}

    // An update with zeros runs first, so that both snapshots of a comparison are taken from a
    // freshly updated room. The resume test makes the same call by hand on its two rooms.
    std::vector<std::string> snapshot() {
        room->update(0, 0);
        return escapes_test::roomSnapshot(*room);
    }
    // Counts lines equal to the whole of the given one; a longer line that merely contains it does
    // not count. A test can thereby tell a message printed once from one printed twice, which a
    // plain search would not show.
    long count(const Lines& lines, const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
};

// Whether the printed lines hold the wanted ones in this order.
bool inOrder(const Lines& printed, const Lines& wanted) {
    // The search only goes forward from the last match, so other lines may lie between the wanted
    // ones but a swapped pair fails: with A, C, B printed, the wanted A, B holds and B, C does
    // not. An empty wanted list holds for any output. Both callers pass distinct lines, which
    // matters because the next search starts on the matched line itself.
    auto at = printed.begin();
    for (const std::string& line : wanted) {
        at = std::find(at, printed.end(), line);
        if (at == printed.end()) return false;
    }
    return true;
}

// Turns object names into press inputs for one document and keeps their order and repeats, so
// lock1 named twice for Room13Picture gives two lines that turn the dial twice.
Lines pressesOf(const std::string& document, const Names& objects) {
    Lines presses;
    for (const std::string& object : objects) presses.push_back("press " + document + "." + object);
    return presses;
}

// The solving order names each of the nine tiles once, so the list also serves as the set of tiles
// when a test checks that none takes taps any more. The resume test depends on the order too: it
// stops after s6, the fifth entry, and then presses the remaining s8, s7, s4 and s9.
const Names TILE_ANSWER = {"s2", "s1", "s3", "s5", "s6", "s8", "s7", "s4", "s9"};

// A refusal is still a handled tap: it prints one used message and records one tap, yet the
// hotspot, the inventory and the selection stay as they were. The test compares these on both
// sides of a single press.
TEST(Room13ItemsTest, AHotspotRefusesEveryItemButItsOwnAndKeepsTheSelection) {
    struct Case {
        std::string until;  // the last input of the shortest play before the try
        Lines before;       // inputs of its own after that
        std::string item;   // empty: empty-handed
        std::string target;
    };
    // Each row stops the shortest play where the target can already be pressed, so that the item
    // is the reason for the refusal. The crack row needs an extra back, since the play then stands
    // in the statue's view and the crack belongs to Room13Main.
    const Case cases[] = {
        {"press Room13Right.brush", {}, "brush", "Room13Right.wolf"},
        {"press Room13Right.brush", {}, "", "Room13Right.wolf"},
        {"press Room13Right.door", {}, "crowbar", "Room13MinigameBrick.dirt"},
        {"press Room13Right.desk", {}, "", "Room13Desk.leather"},
        {"press Room13Main.statue", {}, "crowbar", "Room13Statue.placeShield"},
        {"press Room13Statue.diamond", {"back"}, "saw", "Room13Main.crack"},
        {"press Room13Main.left", {}, "key", "Room13Left.acid"},
        {"press Room13Main.left", {}, "leather", "Room13Left.beforeKey"},
        {"press Room13Left.beforeKey", {}, "saw", "Room13Left.beforeAcid"},
        {"press Room13Left.cagedown", {}, "", "Room13Cage.chestClosed"},
        {"press Room13Main.minigame", {}, "", "Room13MinigameEnd.placeComponents"},
    };
    for (const Case& wrong : cases) {
        SCOPED_TRACE((wrong.item.empty() ? "empty-handed" : wrong.item) + " on " + wrong.target);
        Play level;
        level.playUntil(wrong.until);
        level.play(wrong.before);
        // Selecting comes before the inventory and the stream size are noted, so whatever the
        // selection itself does is kept out of the comparison. An empty name skips it, because the
        // empty-handed try needs nothing selected.
        if (!wrong.item.empty()) level.play({"item " + wrong.item});
        const Names held = level.inventory();
        const size_t streamBefore = level.streamSize();
        const Lines printed = level.play({"press " + wrong.target});
        EXPECT_TRUE(level.shown(wrong.target));
        EXPECT_EQ(level.inventory(), held);
        EXPECT_EQ(level.selected(), wrong.item);
        const std::string target = wrong.target;
        // The message names both sides of the try: the brush on the wolf gives
        // Room13Right.wolf.used.brush, and a bare hand puts emptyHanded in the item's place.
        const std::string used = "message " + target + ".used." + (wrong.item.empty() ? "emptyHanded" : wrong.item);
        EXPECT_EQ(level.count(printed, used), 1) << "one wiring, one used message";
        // A recorded tap adds two bytes to the stream. A second wiring on the same hotspot would
        // show up as a larger growth here, which is why the size is compared exactly.
        EXPECT_EQ(level.streamSize(), streamBefore + 2) << "one wiring, one recorded tap";
    }
}

// A tap sent straight at an object skips the question whether a player could reach it, so the room
// itself has to turn away a step that is still hidden. Such a tap must leave no record either, or
// the stream would hold an input that did nothing.
TEST(Room13OrderTest, HiddenStepsCannotBeTakenEarlyAndRecordNothing) {
    struct Case {
        std::string until;
        std::string item;
        std::string tap;  // straight at the object, as replay playback does
    };
    // The second row has the acid selected, which shows that holding an item does not open a step
    // still hidden behind beforeKey. The tile row taps beneath the dirt, and the last row taps a
    // dial before the components are placed.
    const Case cases[] = {
        {"press Room13Main.food", "", "Room13Main.minigame"},
        {"press Room13Left.acid", "acid", "Room13Left.beforeAcid"},
        {"press Room13Right.door", "", "Room13MinigameBrick.s2"},
        {"press Room13Main.minigame", "", "Room13MinigameEnd.lock2"},
    };
    for (const Case& early : cases) {
        SCOPED_TRACE(early.tap);
        Play level;
        level.playUntil(early.until);
        if (!early.item.empty()) level.play({"item " + early.item});
        // Both values are noted after the selection, so a later difference can only come from the
        // tap itself.
        const auto before = level.snapshot();
        const size_t streamBefore = level.streamSize();
        level.play({"tap " + early.tap});
        EXPECT_EQ(level.streamSize(), streamBefore);
        EXPECT_EQ(level.snapshot(), before);
    }
}

// These objects are on show and can be pressed, but unlike a hotspot that refuses an item they do
// not react: no message, no recorded tap and no changed state.
TEST(Room13UnwiredTest, ThePlacedShieldTheComponentsAndTheOpenedCrackTakeTapsThatDoNothing) {
    struct Case {
        std::string until;
        int n;
        std::string press;
    };
    // The number tells playUntil which occurrence of the input to stop after. Dial lock6 needs
    // four turns, so the third row stops after its fourth press, when the solved mechanism has
    // closed and Room13Main is in front again.
    const Case cases[] = {
        {"press Room13Statue.placeShield", 1, "Room13Statue.shield"},
        {"press Room13MinigameEnd.placeComponents", 1, "Room13MinigameEnd.componentsAdded"},
        {"press Room13MinigameEnd.lock6", 4, "Room13Main.afterPuzzle"},
    };
    for (const Case& unwired : cases) {
        SCOPED_TRACE(unwired.press);
        Play level;
        level.playUntil(unwired.until, unwired.n);
        const auto before = level.snapshot();
        const size_t streamBefore = level.streamSize();
        const Lines printed = level.play({"press " + unwired.press});
        EXPECT_EQ(level.streamSize(), streamBefore);
        EXPECT_EQ(level.snapshot(), before);
        // The check rejects message lines of any kind, not just used ones, while other output of
        // the press is still allowed.
        EXPECT_TRUE(std::none_of(printed.begin(), printed.end(),
                                 [](const std::string& line) { return line.starts_with("message "); }));
    }
}

TEST(Room13TilesTest, TheLastNinePressesInOrderSolveWhateverCameBefore) {
    // The wall judges the latest nine presses, so a mistake needs no reset. The second play puts
    // two stray presses before the answer, eleven in all. The third breaks off after four right
    // tiles with a wrong s1 and starts over, so only the last nine of its fourteen presses are the
    // answer.
    const std::vector<Names> plays = {
        TILE_ANSWER,
        {"s5", "s9", "s2", "s1", "s3", "s5", "s6", "s8", "s7", "s4", "s9"},
        {"s2", "s1", "s3", "s5", "s1", "s2", "s1", "s3", "s5", "s6", "s8", "s7", "s4", "s9"},
    };
    for (const Names& tiles : plays) {
        SCOPED_TRACE(std::to_string(tiles.size()) + " presses");
        Play level;
        level.playUntil("press Room13MinigameBrick.dirt");
        const Lines presses = pressesOf("Room13MinigameBrick", tiles);
        // Everything but the final press is played first. As the wall is still closed at that
        // point, the opening must come from the ninth tile of the answer and not from an earlier
        // press.
        level.play(Lines(presses.begin(), presses.end() - 1));
        EXPECT_FALSE(level.shown("Room13MinigameBrick.piece"));
        EXPECT_FALSE(level.shown("Room13MinigameBrick.hole"));
        // The wait gives delayed effects time to happen, so the printed lines include the piece,
        // the hole and the sound in the order they came.
        const Lines printed = level.run(presses.back() + "\nwait 1500\n");
        EXPECT_TRUE(inOrder(printed, {"message Room13MinigameBrick.piece.show", "message Room13MinigameBrick.hole.show",
                                      "sound Room13_StoneHoleOpen"}));
        EXPECT_TRUE(level.shown("Room13MinigameBrick.piece"));
        EXPECT_TRUE(level.shown("Room13MinigameBrick.hole"));
    }
}

TEST(Room13TilesTest, APressBlinksItsOwnMarkerAndASolvedWallTakesNoMore) {
    Play level;
    level.playUntil("press Room13MinigameBrick.dirt");
    const auto marker5 = level.object("Room13MinigameBrick.marker5");
    // The pause of 400 ends while the marker is near its brightest, an alpha of about 0.2, and a
    // further 1000 later it has faded to 0. A change to the blink's timing would have to be
    // followed in these waits.
    level.run("press Room13MinigameBrick.s5\nwait 400\nexpect sound Common_GlowMarker\n");
    EXPECT_TRUE(marker5->visible());
    EXPECT_NEAR(marker5->alpha(), 0.2, 0.02) << "at the top of its blink";
    EXPECT_FALSE(level.object("Room13MinigameBrick.marker4")->visible());
    level.run("wait 1000\n");
    EXPECT_NEAR(marker5->alpha(), 0, 1e-9);

    // The lone s5 above counts as a press too, so the wall has now had ten, of which the last nine
    // are the answer.
    level.play(pressesOf("Room13MinigameBrick", TILE_ANSWER));
    level.play({"press Room13MinigameBrick.piece"});
    EXPECT_EQ(level.held("shield"), 1);
    // The wall stays solved: its tiles take no more taps, so the piece never comes back.
    for (const std::string& tile : TILE_ANSWER)
        EXPECT_FALSE(level.object("Room13MinigameBrick." + tile)->mouseEnabled()) << tile;
    EXPECT_FALSE(level.shown("Room13MinigameBrick.piece"));
    EXPECT_TRUE(level.shown("Room13MinigameBrick.hole"));
}

TEST(Room13PictureTest, DialsWrapAfterTheirFourthStateAndTheSolvedPictureShowsInBothViews) {
    Play level;
    level.playUntil("press Room13Right.picture");
    // lock1 starts at its third state: two turns pass its answer and wrap to the first.
    level.run("press Room13Picture.lock1\nwait 100\npress Room13Picture.lock1\nwait 100\n"
              "expect message Combination.next\nexpect sound Room13_PaintingFlip\n");
    // From the third state the turns go to the fourth and then round to the first. The fourth is
    // this dial's answer, and passing it opened nothing because the other dials were still wrong.
    EXPECT_TRUE(level.shown("Room13Picture.lock1_s1"));
    EXPECT_FALSE(level.shown("Room13Picture.lock1_s4"));
    EXPECT_FALSE(level.shown("Room13Picture.crowbar"));
    // lock1 goes from its first state to the fourth in three turns, while lock2 gets three and
    // lock3 one. lock4 gets one of the two it needs, which leaves the picture a single press short
    // of solved.
    level.play(pressesOf("Room13Picture", {"lock1", "lock1", "lock1", "lock2", "lock2", "lock2", "lock3", "lock4"}));
    EXPECT_FALSE(level.shown("Room13Picture.solved"));
    level.run("press Room13Picture.lock4\nwait 1500\nexpect message Room13Picture.crowbar.show\n"
              "expect sound Room13_PaintingOpen\n");
    // The close-up and Room13Right each have their own solved and crowbar objects, and solving
    // must show both pairs.
    for (const char* view : {"Room13Picture", "Room13Right"}) {
        EXPECT_TRUE(level.shown(std::string(view) + ".solved")) << view;
        EXPECT_TRUE(level.shown(std::string(view) + ".crowbar")) << view;
    }
    // The value is 196 / 255: the crowbar is shown at a partial opacity, and showing it must not
    // raise that to 1.
    EXPECT_NEAR(level.object("Room13Right.crowbar")->alpha(), 0.76862745098, 1e-6);

    const auto dials = level.snapshot();
    // The tap goes straight at the dial, so the unchanged snapshot shows the room refusing the
    // turn rather than a player failing to reach it.
    level.play({"tap Room13Picture.lock2"});
    EXPECT_EQ(level.snapshot(), dials) << "a solved picture turns no more";
    // Picking up the crowbar in one view removes it from the other as well, while the solved
    // picture stays on show in both.
    level.play({"press Room13Picture.crowbar"});
    EXPECT_EQ(level.held("crowbar"), 1);
    EXPECT_FALSE(level.shown("Room13Right.crowbar"));
    EXPECT_TRUE(level.shown("Room13Right.solved"));
    EXPECT_TRUE(level.shown("Room13Picture.solved"));
}

TEST(Room13MechanismTest, TheFirstDialOnceTurnedNeedsSixTurnsAndTheSolvedMechanismClosesItself) {
    Play level;
    level.playUntil("press Room13MinigameEnd.placeComponents");
    EXPECT_TRUE(level.shown("Room13MinigameEnd.lock1"));
    // This turn of lock1, the four further down and the last one make the six. The other five
    // dials get 5, 1, 2, 3 and 4 turns in between, and from then on lock1 alone keeps the door
    // shut.
    level.play({"press Room13MinigameEnd.lock1"});
    level.play(pressesOf("Room13MinigameEnd", {"lock2", "lock2", "lock2", "lock2", "lock2", "lock3", "lock4", "lock4",
                                               "lock5", "lock5", "lock5", "lock6", "lock6", "lock6", "lock6"}));
    EXPECT_FALSE(level.shown("Room13Main.openDoor")) << "the first dial is off its answer";
    level.play(Lines(4, "press Room13MinigameEnd.lock1"));
    EXPECT_FALSE(level.shown("Room13Main.openDoor"));
    EXPECT_EQ(level.topScene(), "Room13MinigameEnd");
    const Lines printed = level.run("press Room13MinigameEnd.lock1\nwait 1500\n");
    // The door is shown before the way to the mechanism is hidden, and the pop comes last, so the
    // player returns to a Room13Main that has already changed.
    EXPECT_TRUE(inOrder(printed, {"message Room13Main.openDoor.show", "sound Common_StoneDoorOpen",
                                  "message Room13Main.minigame.hide", "message SceneStack.pop.Room13MinigameEnd"}));
    EXPECT_EQ(level.topScene(), "Room13Main");
    EXPECT_FALSE(level.shown("Room13Main.minigame"));
    EXPECT_FALSE(level.room->backButton()->visible());
    level.run("press Room13Main.openDoor\nwait 1500\nexpect event roomFinished\n");
}

// Selecting the note opens Room13Notebook and takes the note out of the inventory; going back adds
// it again. While the close-up is open the held count is therefore 0.
TEST(Room13NoteTest, SelectingTheNoteShowsItsCloseUpUntilBackPutsItAtTheEndOfTheStrip) {
    Play level;
    level.playUntil("press Room13Cage.notes");
    EXPECT_EQ(level.inventory(), (Names{"components", "note"}));
    level.run("item note\nwait 1500\nexpect message SceneStack.push.Room13Notebook\nexpect sound Common_BookFlipPage\n");
    EXPECT_EQ(level.topScene(), "Room13Notebook");
    EXPECT_EQ(level.held("note"), 0);
    // This is a reference to the growing list, so it shows later sounds too, while soundsBefore
    // keeps the length from before the step back.
    const auto& played = level.session.platform().audio().played;
    const size_t soundsBefore = played.size();
    level.run("back\nwait 1500\nexpect message Inventory.add.note\n");
    EXPECT_EQ(level.topScene(), "Room13Cage");
    EXPECT_EQ(level.inventory().back(), "note");
    // The size is asserted because the next line reads the last entry, which is the new sound only
    // if one was added. That name is compared by its beginning, so an ending after
    // Common_PickUpItem does not matter.
    ASSERT_EQ(played.size(), soundsBefore + 1) << "only the item's sound: leaving the note is no walk";
    EXPECT_TRUE(played.back().name.starts_with("Common_PickUpItem"));
}

// The saw is a separate object in the desk's close-up and in Room13Right, and taking the one must
// hide the other.
TEST(Room13SharedTest, TheSawTakenAtTheDeskLeavesTheRightViewToo) {
    Play level;
    level.playUntil("press Room13Right.desk");
    EXPECT_TRUE(level.shown("Room13Right.saw"));
    level.run("press Room13Desk.saw\nwait 1500\nexpect message Room13Desk.saw.hide\n");
    EXPECT_FALSE(level.shown("Room13Right.saw"));
    EXPECT_FALSE(level.object("Room13Right.saw")->visible());
    // Cutting the leather uses the knife up.
    level.run("item knife\nwait 1500\npress Room13Desk.leather\nwait 1500\nexpect sound Room13_CutCloth\n");
    EXPECT_EQ(level.held("knife"), 0);
    EXPECT_EQ(level.held("leather"), 1);
}

TEST(Room13SoundsTest, TheSidesAreEnteredOverStoneAndLeftOverWoodAndTheBrushSoundsWhenItIsUsedUp) {
    Play level;
    // The walk to the left and back ends where it began, so the shortest play can be started from
    // there afterwards.
    level.run("press Room13Main.left\nwait 1500\nexpect sound Common_StoneWalk\nback\nwait 1500\n"
              "expect sound Common_WoodWalk\n");
    level.playUntil("press Room13Right.door");
    level.run("item brush\nwait 1500\npress Room13MinigameBrick.dirt\nwait 1500\nexpect sound Room13_BrushClean\n");
    EXPECT_EQ(level.held("brush"), 0);
    EXPECT_FALSE(level.shown("Room13MinigameBrick.dirt"));
    EXPECT_TRUE(level.shown("Room13MinigameBrick.s5"));
}

// The level's own table; what it leaves unanswered goes on to the common one.
TEST(Room13SoundsTest, TheTableAnswersTheLevelsMessagesByDirectionOfTheWalk) {
    // A null sound means that this table gives no answer. The tiles sound alike for a bare hand
    // and for the crowbar, but the dirt sounds for the brush and not for a bare hand, so the item
    // at the end of a used message matters in one case and not in the other.
    level_test::expectSoundsOf(SoundsRoom13(), {
        {"SceneStack.push.Room13Left", "Common_StoneWalk"},
        {"SceneStack.pop.Room13Left", "Common_WoodWalk"},
        {"SceneStack.push.Room13Right", "Common_StoneWalk"},
        {"SceneStack.pop.Room13Right", "Common_WoodWalk"},
        {"SceneStack.push.Room13Statue", "Common_WoodWalk"},
        {"SceneStack.pop.Room13MinigameEnd", "Common_WoodWalk"},
        {"SceneStack.push.Room13Cage", "Common_StoneWalk"},
        {"SceneStack.pop.Room13Picture", "Common_StoneWalk"},
        {"SceneStack.push.Room13Notebook", "Common_BookFlipPage"},
        {"Combination.next", "Room13_PaintingFlip"},
        {"CombinationEnd.next", "Common_StoneClick"},
        {"Room13MinigameBrick.s7.used.emptyHanded", "Common_GlowMarker"},
        {"Room13MinigameBrick.s1.used.crowbar", "Common_GlowMarker"},
        {"Room13MinigameBrick.dirt.used.brush", "Room13_BrushClean"},
        {"Room13Left.beforeKey.hide", "Room13_ChainsUnlock"},
        {"Room13Cage.chestOpen.show", "Common_ChestOpen"},
        // Leaving the note, a refused brush, the closing way and a dial's faces sound nothing here.
        {"SceneStack.pop.Room13Notebook", nullptr},
        {"Room13MinigameBrick.dirt.used.emptyHanded", nullptr},
        {"Room13Main.minigame.hide", nullptr},
        {"Room13MinigameEnd.lock2_s2.show", nullptr},
        {"Room13Statue.diamond.hide", nullptr},
        {"Inventory.add.note", nullptr},
    });
}

TEST(Room13DiamondTest, TheScarabIsCollectedOnceAndIsGoneWhenFoundBefore) {
    {
        // A press collects the scarab and a tap straight at it follows, so a single found event
        // shows that the second had no effect. The braces end this level before the next one
        // starts.
        Play level;
        level.playUntil("press Room13Main.statue");
        const Lines printed = level.play({"press Room13Statue.diamond", "tap Room13Statue.diamond"});
        EXPECT_EQ(level.count(printed, "event found"), 1);
        EXPECT_TRUE(level.room->wasDiamondFound(GameMain::DIAMOND_12));
        EXPECT_FALSE(level.shown("Room13Statue.diamond"));
    }
    Play level;
    // Marking comes before any input, as though the scarab had been found in an earlier play. The
    // wait then gives the room time to hide it.
    level.room->markDiamondAsFound(GameMain::DIAMOND_12);
    level.run("wait 1500\n");
    EXPECT_FALSE(level.shown("Room13Statue.diamond"));
    level.playUntil("press Room13Statue.key");
    const size_t streamBefore = level.streamSize();
    // Even a direct tap on the hidden scarab must neither announce a find nor enter the stream.
    const Lines printed = level.play({"tap Room13Statue.diamond"});
    EXPECT_EQ(level.count(printed, "event found"), 0);
    EXPECT_EQ(level.streamSize(), streamBefore);
}

// A stream cut in the middle of the tile sequence rebuilds the presses into
// the sequence's window: four more right presses solve it in the new room.
TEST(Room13ResumeTest, FiveRightTilePressesComeBackSoThatFourMoreSolve) {
    Play level;
    level.playUntil("press Room13MinigameBrick.s6");
    const std::vector<uint8_t> stream = level.room->replay().bytes();
    const auto rebuilt = level.session.playNewRoom();
    ASSERT_TRUE(rebuilt);
    rebuilt->loadFromReplay(ByteArray(stream));
    rebuilt->update(0, 0);
    level.room->update(0, 0);
    EXPECT_EQ(escapes_test::roomSnapshot(*rebuilt), escapes_test::roomSnapshot(*level.room));
    // Dropping the first room leaves the rebuilt one to receive the inputs that follow.
    level.session.drop(level.room);
    level.run("press Room13MinigameBrick.s8\nwait 1500\npress Room13MinigameBrick.s7\nwait 1500\n"
              "press Room13MinigameBrick.s4\nwait 1500\n");
    // Eight presses count by now, five replayed and three new. Had the replay lost its five, the
    // four pressed here could not make up the nine and the last would open nothing.
    EXPECT_FALSE(escapes_test::object(*rebuilt, "Room13MinigameBrick.piece")->enabled());
    level.run("press Room13MinigameBrick.s9\nwait 1500\nexpect message Room13MinigameBrick.hole.show\n");
    EXPECT_TRUE(escapes_test::object(*rebuilt, "Room13MinigameBrick.piece")->enabled());
}


}  // namespace
