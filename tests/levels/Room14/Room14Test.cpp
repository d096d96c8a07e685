// Level 14's planet rings and their redirected taps, its three dial locks with
// their conditions, its shared chain and ladders, its scarabs and its sound
// table, played in process from the shortest play's inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/levels/Room14/SoundsRoom14.h"
#include "escapes/events/DiamondFoundEvent.h"
#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"

namespace {

using level_test::Lines;
using Bytes = std::vector<uint8_t>;

// Drives one run of Room14 and adds readings that the planet and lock tests compare before and
// after an input.
class Play : public level_test::LevelPlayer {
public:
    Play() : LevelPlayer(level_test::levelFolder("Room14")) {}

    // The angle is in degrees and is not wrapped: a ring that has come full circle reads 360, not
    // 0.
    double turned(const std::string& name) const { return object(name)->rotation(); }
    // A recorded tap takes two bytes, so the last two are the newest record. The stream must hold
    // at least one record when this is called. Copying it into a local first makes both iterators
    // belong to the same container.
    Bytes lastRecord() const {
        const Bytes stream = room->replay().bytes();
        return Bytes(stream.end() - 2, stream.end());
    }
    size_t soundsPlayed() { return session.platform().audio().played.size(); }

    // Every object's state outside one document, to see that a change stayed inside it.
    Lines statesOutside(const std::string& document) const {
        // The strings hold only whether an object is enabled, as in Room14Main.bow=1, so a changed
        // angle or opacity goes unnoticed. Both sides of a comparison must leave out the same
        // document.
        Lines states;
        for (const auto& scene : room->scenes()) {
            if (scene->name() == document) continue;
            for (const auto& sprite : scene->allObjects)
                states.push_back(scene->name() + "." + sprite->name() + "=" + std::to_string(sprite->enabled()));
        }
        return states;
    }
};

// Matches whole lines only, so the used message of lock2 cannot be mistaken for that of rotator2.
bool contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each model is tried on the other one's stand. The tap areas lock2 and lock3 must stay hidden,
// since they appear only once a model has been set, and the refused model must still be held.
TEST(Room14PlanetTest, EachStandTakesOnlyItsOwnModelAndTheWrongOneStaysSelected) {
    const std::pair<std::string, std::string> wrong[] = {{"planet2", "putPlanet"}, {"planet1", "putPlanet2"}};
    for (const auto& [model, stand] : wrong) {
        SCOPED_TRACE(model + " on " + stand);
        Play level;
        level.playUntil("press Room14Main.beforeSolve");
        level_test::expectAWrongItemChangesNothing(level, model, "Room14MinigamePlanet." + stand);
        EXPECT_FALSE(level.shown("Room14MinigamePlanet.lock2"));
        EXPECT_FALSE(level.shown("Room14MinigamePlanet.lock3"));
        EXPECT_EQ(level.held(model), 1);
    }
}

// A tap on lock2 is meant to be passed on to rotator2, but that ring is not shown until the second
// model is set. The tap area therefore prints its own used message and a roomChanged event, while
// no message comes from the ring, nothing is recorded and the angle stays.
TEST(Room14PlanetTest, WithOneModelSetItsTapAreaAnnouncesItselfButRecordsAndTurnsNothing) {
    Play level;
    level.playUntil("press Room14MinigamePlanet.putPlanet");
    EXPECT_TRUE(level.shown("Room14MinigamePlanet.lock2"));
    EXPECT_TRUE(level.shown("Room14MinigamePlanet.defaultPosition"));
    EXPECT_FALSE(level.shown("Room14MinigamePlanet.rotator2"));
    const double before = level.turned("Room14MinigamePlanet.rotator2");
    const size_t streamBefore = level.streamSize();
    const Lines printed = level.play({"press Room14MinigamePlanet.lock2"});
    EXPECT_TRUE(contains(printed, "message Room14MinigamePlanet.lock2.used.emptyHanded"));
    EXPECT_TRUE(contains(printed, "event roomChanged"));
    EXPECT_FALSE(contains(printed, "message Room14MinigamePlanet.rotator2.used.emptyHanded"));
    EXPECT_EQ(level.streamSize(), streamBefore);
    EXPECT_DOUBLE_EQ(level.turned("Room14MinigamePlanet.rotator2"), before);
}

// Seed 14 draws the start turns 2, 4 and 2 sixths; each tap adds a sixth,
// recorded as a tap on the ring itself, also when it came through a model.
TEST(Room14PlanetTest, EachRingTurnsBySixthsFromItsSeededStartAndIsRecordedAsTheRing) {
    Play level;
    level.playUntil("press Room14MinigamePlanet.putPlanet2");
    EXPECT_FALSE(level.shown("Room14MinigamePlanet.defaultPosition"));
    struct Case {
        std::string press, ring;
        double start;
        Bytes record;
        std::string sound;
    };
    // A press on lock2 has to end up as the record of rotator2, whose second byte is 2, so playing
    // the stream back turns the ring without going through the model. rotator2 starts at four
    // sixths, which is 240, and reads 300 after its tap.
    const Case cases[] = {
        {"rotator1", "rotator1", 120, {7, 3}, "Room14_WoodRotate2"},
        {"lock2", "rotator2", 240, {7, 2}, "Room14_WoodRotate"},
        {"lock3", "rotator3", 120, {7, 1}, "Room14_WoodRotate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        EXPECT_DOUBLE_EQ(level.turned("Room14MinigamePlanet." + c.ring), c.start);
        const size_t streamBefore = level.streamSize();
        level.run("press Room14MinigamePlanet." + c.press + "\nwait 1500\nexpect sound " + c.sound + "\n");
        EXPECT_EQ(level.streamSize(), streamBefore + 2);
        EXPECT_EQ(level.lastRecord(), c.record);
        EXPECT_DOUBLE_EQ(level.turned("Room14MinigamePlanet." + c.ring), c.start + 60);
    }
    // With an item selected the inner ring still turns, silently, and the item stays selected.
    level.play({"item arrow"});
    // The sounds are counted after the arrow is selected, so a sound made by the selection does
    // not spoil the comparison. The ring has had one turn above, so this one takes it from 180 to
    // 240.
    const size_t soundsBefore = level.soundsPlayed();
    level.play({"press Room14MinigamePlanet.rotator1"});
    EXPECT_EQ(level.soundsPlayed(), soundsBefore);
    EXPECT_DOUBLE_EQ(level.turned("Room14MinigamePlanet.rotator1"), 240);
    EXPECT_EQ(level.selected(), "arrow");
}

TEST(Room14PlanetTest, UprightRingsCloseThePuzzleOnTheBowAndItsEntryIsGone) {
    Play level;
    // The fourth press of lock3 is the one that solves the puzzle: rotator3 starts at 120, and
    // four turns of 60 bring it to 360. The puzzle then closes by itself, which is why Room14Main
    // is in front.
    level.playUntil("press Room14MinigamePlanet.lock3", 4);
    EXPECT_EQ(level.topScene(), "Room14Main");
    EXPECT_TRUE(level.shown("Room14Main.afterSolve"));
    EXPECT_FALSE(level.shown("Room14Main.beforeSolve"));
    EXPECT_TRUE(level.shown("Room14Main.bow"));
    EXPECT_DOUBLE_EQ(level.turned("Room14MinigamePlanet.rotator3"), 360);
    // The way into the puzzle is gone, so the tap is sent straight at the ring to show that the
    // ring itself refuses to turn.
    level.play({"tap Room14MinigamePlanet.rotator1"});
    EXPECT_DOUBLE_EQ(level.turned("Room14MinigamePlanet.rotator1"), 360) << "a solved ring stays";
}

// A dial whose condition is not met still handles the tap: it prints its used message and adds a
// two-byte record, but its first state stays on show. Playback of such a record must meet the same
// condition again.
TEST(Room14LocksTest, DialsBeforeTheirConditionAreRecordedButDoNotTurn) {
    struct Case {
        std::string until;
        Lines before;
        std::string dial, state;
    };
    // In the garden the condition is the placed pot, so the first row picks the pot up and enters
    // without placing it. In the final lock it is the chain, which is still uncut when the second
    // row stops.
    const Case cases[] = {
        {"press Room14Balcony.end", {"press Room14End.bushPot", "back", "press Room14Balcony.minigameBush"},
         "Room14MinigameGarden.lock1", "Room14MinigameGarden.lock1_s1"},
        {"press Room14End.minigame", {}, "Room14CombinationLock.lock2", "Room14CombinationLock.lock2_s1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dial);
        Play level;
        level.playUntil(c.until);
        level.play(c.before);
        const size_t streamBefore = level.streamSize();
        // A direct tap: the final lock's chain lies over its dials.
        const Lines printed = level.play({"tap " + c.dial});
        EXPECT_TRUE(contains(printed, "message " + c.dial + ".used.emptyHanded"));
        EXPECT_EQ(level.streamSize(), streamBefore + 2);
        EXPECT_TRUE(level.shown(c.state));
    }
}

TEST(Room14LocksTest, TheSolvedGardenDialsChangeNothingElseAndTurnNoMore) {
    Play level;
    level.playUntil("press Room14Balcony.end");
    level.play({"press Room14End.bushPot", "back", "press Room14Balcony.minigameBush", "item bushPot",
                "press Room14MinigameGarden.placePot"});
    EXPECT_FALSE(level.shown("Room14MinigameGarden.placePot"));
    EXPECT_FALSE(level.shown("Room14MinigameGarden.beforeBush"));
    EXPECT_EQ(level.held("bushPot"), 0);
    // The garden needs one turn of lock1 and three of lock3, while the other two dials already
    // show their answers. One turn of lock3 is held back, so that the states outside can be noted
    // just before the solving press.
    level.play({"press Room14MinigameGarden.lock1", "press Room14MinigameGarden.lock3", "press Room14MinigameGarden.lock3"});
    const Lines outside = level.statesOutside("Room14MinigameGarden");
    level.play({"press Room14MinigameGarden.lock3"});
    EXPECT_EQ(level.statesOutside("Room14MinigameGarden"), outside);
    EXPECT_EQ(level.topScene(), "Room14MinigameGarden");
    // Solved dials take no more taps; one dispatched to a dial all the same turns nothing.
    EXPECT_FALSE(level.object("Room14MinigameGarden.lock2")->mouseEnabled());
    level.play({"tap Room14MinigameGarden.lock2"});
    for (const char* shown : {"lock1_s2", "lock2_s1", "lock3_s4", "lock4_s1"})
        EXPECT_TRUE(level.shown(std::string("Room14MinigameGarden.") + shown)) << shown;
}

// Unlike the planet puzzle and the final lock, the wall does not close when it is solved, because
// the scope and the model in its niche still have to be taken. Its entry in Room14Right therefore
// has to keep working.
TEST(Room14LocksTest, TheSolvedWallLockStaysOpenOnTheNicheAndCanBeEnteredAgain) {
    Play level;
    // The third press of lock8 turns it from its second state over the third and fourth to the
    // first, which is its answer.
    level.playUntil("press Room14MinigameWall.lock8", 3);
    EXPECT_EQ(level.topScene(), "Room14MinigameWall");
    for (const char* shown : {"hole", "scope", "planet2"})
        EXPECT_TRUE(level.shown(std::string("Room14MinigameWall.") + shown)) << shown;
    EXPECT_FALSE(level.object("Room14MinigameWall.lock1")->mouseEnabled());
    level.play({"tap Room14MinigameWall.lock1"});
    EXPECT_TRUE(level.shown("Room14MinigameWall.lock1_s1"));
    level.play({"back", "press Room14Right.minigame"});
    EXPECT_EQ(level.topScene(), "Room14MinigameWall");
}

TEST(Room14LocksTest, TheCutChainGoesFromEveryViewAndTheSolvedLockLetsBothLaddersDown) {
    Play level;
    level.playUntil("press Room14CombinationLock.chain");
    // The chain is a separate object in three views, and cutting it in the lock's close-up must
    // remove all three.
    for (const char* chain : {"Room14Balcony.chain", "Room14CombinationLock.chain", "Room14End.chain"})
        EXPECT_FALSE(level.shown(chain)) << chain;
    EXPECT_FALSE(level.shown("Room14End.ledderDown"));
    // lock2 needs three turns to reach its fourth state and lock4 one to reach its second. The
    // other two dials start on their answers, so the last press here solves the lock.
    level.run("press Room14CombinationLock.lock2\nwait 1500\npress Room14CombinationLock.lock2\nwait 1500\n"
              "press Room14CombinationLock.lock2\nwait 1500\npress Room14CombinationLock.lock4\nwait 1500\n"
              "expect sound Room14_LaddersDown\n");
    // The solved lock closes itself onto Room14End, whose entry to the lock is hidden along with
    // it.
    EXPECT_EQ(level.topScene(), "Room14End");
    EXPECT_TRUE(level.shown("Room14End.ledderDown"));
    EXPECT_TRUE(level.shown("Room14Balcony.ledderDown"));
    EXPECT_FALSE(level.shown("Room14End.minigame"));
    EXPECT_FALSE(level.object("Room14Balcony.ledderDown")->mouseEnabled()) << "only the end view's ladder leads out";
}

TEST(Room14ScarabsTest, AScarabFoundBeforeStaysHiddenAndTheOtherIsStillReported) {
    Play level;
    std::vector<int> found;
    // The cast relies on the listener being added for DiamondFoundEvent::FOUND alone, since
    // another kind of event would have no such id.
    platform::EventListener onFound(
        [&](platform::Event& event) { found.push_back(static_cast<DiamondFoundEvent&>(event).id); });
    level.room->addEventListener(DiamondFoundEvent::FOUND, onFound);
    // The listener is already in place when 12 is marked. The final list of just 13 thus also
    // shows that marking a scarab announces nothing.
    level.room->markDiamondAsFound(12);
    level.session.platform().advance(1500);
    EXPECT_FALSE(level.shown("Room14Balcony.diamond1"));
    level.playUntil("press Room14Right.diamond2");
    EXPECT_FALSE(level.shown("Room14Right.diamond2"));
    EXPECT_EQ(found, std::vector<int>{13});
}

// Pictures that take taps but carry no wiring: a tap on one is neither announced nor recorded.
TEST(Room14UnwiredTest, APictureWithoutWiringIgnoresATap) {
    const std::pair<std::string, std::string> cases[] = {
        {"press Room14Desk.sissors", "Room14Desk.openWindow"},
        {"press Room14MinigamePlanet.lock3", "Room14Main.afterSolve"},
        {"press Room14Balcony.end", "Room14MinigameGarden.beforeBush"},
    };
    for (const auto& [until, picture] : cases) {
        SCOPED_TRACE(picture);
        Play level;
        // lock3 is pressed several times in the shortest play, and afterSolve appears only after
        // the fourth press; the other inputs stop at their first occurrence.
        level.playUntil(until, until.ends_with("lock3") ? 4 : 1);
        // The picture must be on show first, or a tap without effect would prove only that it was
        // hidden.
        ASSERT_TRUE(level.shown(picture));
        const size_t streamBefore = level.streamSize();
        const Lines printed = level.play({"tap " + picture});
        EXPECT_EQ(level.streamSize(), streamBefore);
        for (const std::string& line : printed) EXPECT_FALSE(line.starts_with("message ")) << line;
    }
}

// The level's own table; what it leaves unanswered goes on to the common one.
TEST(Room14SoundsTest, TheTableAnswersTheLevelsMessagesByDirectionAndItem) {
    // The silent lock2 goes with the redirected tap, where the sound comes from the ring's own
    // message. rotator1 sounds for a bare hand but not with the arrow selected, while rotator2
    // sounds with the arrow too. The three dial locks announce their turns under different names,
    // which lets each have its own click.
    level_test::expectSoundsOf(SoundsRoom14(), {
        {"SceneStack.push.Room14Balcony", "Common_WoodWalk"},
        {"SceneStack.pop.Room14Balcony", "Common_MetalWalk"},
        {"SceneStack.push.Room14Right", "Common_MetalWalk"},
        {"SceneStack.pop.Room14End", "Common_WoodWalk"},
        {"Room14MinigamePlanet.rotator1.used.emptyHanded", "Room14_WoodRotate2"},
        {"Room14MinigamePlanet.rotator1.used.arrow", nullptr},
        {"Room14MinigamePlanet.rotator2.used.arrow", "Room14_WoodRotate"},
        {"Room14MinigamePlanet.lock2.used.emptyHanded", nullptr},
        {"Room14MinigamePlanet.putPlanet.hide", "Room14_PlanetPutWoodOpen"},
        {"Room14MinigamePlanet.putPlanet2.hide", "Room14_PlanetPutWoodOpen"},
        {"Combination.next", "Common_StoneClick"},
        {"Combination2.next", "Room14_DeepMetalClick"},
        {"Combination3.next", "Common_WoodBoxClick"},
        {"Room14Main.shoot.used.bowAndArrow", "Room14_BowCrashDoor"},
        {"Room14Main.shoot.used.bow", nullptr},
        {"Room14MinigameGarden.placePot.used.bushPot", "Common_WoodenStickInsert"},
        {"Room14Right.diamond2.hide", nullptr},
        {"Inventory.add.bow", nullptr},
        {"Room14MinigameWall.lock3_s2.show", nullptr},
    });
}

}  // namespace
