/*
 * Plays level 2 in process on the headless platform by tapping room objects, then checks scenes,
 * inventory, sounds, messages and the replay stream. The inputs come from the shortest play on
 * disk, and a cursor in the fixture remembers how far the current room has got, so a test can
 * follow the play, step aside with its own inputs and go on. Calling restart() replaces the room
 * and sets the cursor back. One test cuts the play after each input and resumes from the recorded
 * bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "escapes/Actor.h"
#include "escapes/GameplayMessages.h"
#include "escapes/Inventory.h"
#include "escapes/ReplayRoundTrip.h"
#include "escapes/RoomObjects.h"
#include "escapes/SceneStack.h"
#include "escapes/TapSupport.h"
#include "escapes/events/DiamondFoundEvent.h"
#include "game/levels/Room2/Room2.h"
#include "levels/LevelPlay.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using escapes_test::GameplayMessages;
using escapes_test::object;
using escapes_test::tap;

// The shortest play and the walkthrough of tests/levels/Room2/.
const level_test::LevelFolder room2 = level_test::levelFolder("Room2");

// The inputs of the shortest complete play of tests/levels/Room2/: "press
// DOC.OBJ", "item NAME" or "back" (its waits are left out).
Lines shortestPlay() {
    Lines inputs;
    for (const std::string& each : level_test::inputsOf(level_test::read(room2.shortestPlay()))) {
        // An entry may run over several lines; its first line is the input itself. Without a line
        // break find gives npos and substr keeps the whole text.
        inputs.push_back(each.substr(0, each.find('\n')));
    }
    return inputs;
}

// The shortest play with diamond 1 taken right after the spyglass.
Lines playWithTheDiamond() {
    Lines play = shortestPlay();
    // The play has to contain the spyglass press, since the insert position is one past it.
    play.insert(std::find(play.begin(), play.end(), "press Room2Down.scope") + 1, "press Room2Down.diamond");
    return play;
}

// Beyond the objects' states, the lock's inner state: whether each dial still takes taps.
Lines dialsTakingTaps(Room2& room) {
    Lines lines;
    for (int dial = 1; dial <= 5; ++dial) {
        const auto lock = object(room, "Room2RightStatue.lock" + std::to_string(dial));
        // A dial counts as taking taps only if both flags are set; the bool prints as 1 or 0.
        lines.push_back(lock->name() + " takes taps=" + std::to_string(lock->mouseEnabled() && lock->mouseChildren()));
    }
    return lines;
}

class Room2Test : public ::testing::Test {
protected:
    void SetUp() override { restart(); }

    // Static, so that it can also be handed to ReplayRoundTrip as a plain room factory.
    static std::shared_ptr<Room2> makeRoom() { return std::make_shared<Room2>(std::make_shared<EmptyPackage>(), 2); }

    // A new level on the stage, listened to.
    void restart() {
        // The message listener was built on the old room, so it goes before that room is disposed
        // and replaced. On the first call, from SetUp, there is no room yet and the block below is
        // skipped.
        messages.reset();
        if (room) {
            room->dispose();
            headless.stage().removeChild(room);
        }
        room = makeRoom();
        headless.stage().addChild(room);
        messages = std::make_unique<GameplayMessages>(*room);
        headless.advance(1500);
        // A new room has played nothing, so playUntil must begin again at the first input.
        cursor = 0;
    }

    // Turns one line of a play into a tap on the object it names and then lets the stage run on
    // for 1500. "item scope" becomes a tap on Room2Items.scope, and "press Room2Main.down" a tap
    // on Room2Main.down. Inputs sent here directly do not move the cursor.
    void input(const std::string& what) {
        if (what == "back")
            tap(room->backButton());
        else if (what.starts_with("item "))
            tap(object(*room, "Room2Items." + what.substr(5)));
        else if (what.starts_with("press "))
            tap(object(*room, what.substr(6)));
        else
            ADD_FAILURE() << "unknown input " << what;
        headless.advance(1500);
    }

    void play(const Lines& inputs) {
        for (const std::string& each : inputs) input(each);
    }

    // Goes on with the shortest play up to and with its next input equal to last.
    void playUntil(const std::string& last) {
        const Lines inputs = shortestPlay();
        while (cursor < inputs.size()) {
            // The cursor moves past the input before it is compared, so a second call with the
            // same name looks for its next occurrence. Three calls for lock4 therefore make three
            // turns.
            const std::string& each = inputs[cursor++];
            input(each);
            if (each == last) return;
        }
        // FAIL returns from this helper only; the calling test goes on with its next line.
        FAIL() << "the rest of the shortest play has no " << last;
    }

    // Plays what is left after the cursor. Inputs a test sent on its own are not skipped, so they
    // must leave the room in a state from which the rest of the play still works.
    void playToTheEnd() {
        const Lines inputs = shortestPlay();
        while (cursor < inputs.size()) input(inputs[cursor++]);
    }

    std::string topScene() const { return room->sceneStack()->topScene()->name(); }
    bool shown(const std::string& name) { return object(*room, name)->enabled(); }
    std::string selected() const {
        const auto& item = room->inventory()->selectedItem();
        return item ? item->name() : "none";
    }
    Lines inventory() const {
        Lines names;
        for (const auto& item : room->inventory()->items()) names.push_back(item->name());
        return names;
    }
    // Takes the number of sounds played at an earlier moment and returns the names added since, in
    // order; the list is empty if nothing has sounded.
    Lines soundsSince(size_t from) {
        Lines names;
        const auto& played = headless.audio().played;
        for (size_t i = from; i < played.size(); ++i) names.push_back(played[i].name);
        return names;
    }

    // Declared first and so destroyed last: the messages go before the room, and the room before
    // the platform it was shown on.
    platform::headless::HeadlessPlatform headless;
    std::shared_ptr<Room2> room;
    std::unique_ptr<GameplayMessages> messages;
    size_t cursor = 0;
};

TEST_F(Room2Test, PlayWithTheDiamondFindsItOnceAndStillLeaves) {
    std::vector<int> found;
    platform::EventListener onFound(
        [&](platform::Event& event) { found.push_back(static_cast<DiamondFoundEvent&>(event).id); });
    room->addEventListener(DiamondFoundEvent::FOUND, onFound);
    play(playWithTheDiamond());
    // Comparing the whole list checks both the id and the count: a second report of diamond 1
    // would give {1, 1} and fail.
    EXPECT_EQ(found, std::vector<int>{1});
    EXPECT_TRUE(room->wasDiamondFound(1));
    EXPECT_FALSE(shown("Room2Down.diamond"));
    EXPECT_TRUE(room->finished());
}

// Kill at any input and resume: the stream so far rebuilds the same state in
// a new room (the guide hidden throughout), which then plays on to the exit.
TEST_F(Room2Test, ResumeAfterEveryInputRebuildsThatStateAndPlaysOnToTheExit) {
    // The third argument adds the dials' readiness for taps to the compared state, which the
    // objects' own states do not show.
    escapes_test::ReplayRoundTrip<Room2> trip(headless, makeRoom, dialsTakingTaps);
    Lines inputs = playWithTheDiamond();
    // The exit ends the level, and the shell erases its stream: nothing to resume.
    inputs.pop_back();
    struct Cut {
        Bytes stream;
        Lines state;
    };
    std::vector<Cut> cuts;
    for (const std::string& each : inputs) {
        input(each);
        // Comes on top of the 1500 inside input, so the snapshot is taken well after the tap and
        // not in the middle of what it set off.
        headless.advance(5000);
        cuts.push_back({room->replay().bytes(), trip.snapshot(*room)});
        EXPECT_FALSE(room->actor()->visible()) << "after " << each;
    }
    for (size_t cut = 0; cut < cuts.size(); ++cut) {
        SCOPED_TRACE("resumed after input " + std::to_string(cut + 1) + ": " + inputs[cut]);
        trip.expectRebuilds(cuts[cut].stream, cuts[cut].state);
        restart();
        room->loadFromReplay(ByteArray(cuts[cut].stream));
        // The stream of a cut already holds the inputs up to and including that position, so play
        // goes on one later: cut 0 continues with inputs[1]. For the last cut the range is empty
        // and just the exit below remains.
        play(Lines(inputs.begin() + static_cast<long>(cut) + 1, inputs.end()));
        // This is the exit press that was taken off the list above, so it has to be sent by hand.
        input("press Room2Main.bridgeDown");
        EXPECT_TRUE(room->finished());
    }
}

// The window and the drawbridge open only while the spyglass is the selected item, which it stays.
TEST_F(Room2Test, SpyglassViewsOpenOnlyWithTheSpyglassSelectedAndKeepIt) {
    struct Case {
        const char* hotspot;
        const char* selection;  // the item selected before the tap, or "" for none
        const char* scene;      // the top scene after the tap
    };
    const Case cases[] = {
        {"window", "", "Room2Main"},       {"window", "pliers", "Room2Main"},
        {"window", "scope", "Room2Window"}, {"bridge", "", "Room2Main"},
        {"bridge", "pliers", "Room2Main"},  {"bridge", "scope", "Room2Drawbridge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hotspot) + " with " + c.selection);
        restart();
        // At the first "back" of the play the spyglass and the pliers are both in the inventory,
        // which the cases with a selection need.
        playUntil("back");
        if (*c.selection) input(std::string("item ") + c.selection);
        // Measured after the selection tap, so that the two bytes expected below belong to the
        // hotspot press alone.
        const size_t streamBefore = room->replay().bytes().size();
        input(std::string("press Room2Main.") + c.hotspot);
        EXPECT_EQ(room->replay().bytes().size(), streamBefore + 2) << "a failed condition is still recorded";
        EXPECT_EQ(topScene(), c.scene);
        EXPECT_EQ(inventory(), (Lines{"scope", "pliers"}));
        EXPECT_EQ(selected(), *c.selection ? c.selection : "none");
    }
}

// Walking to a statue or the ground sounds on grass and back on stone; the
// spyglass views have their own sound both ways; the lock and the shot pop
// their close-ups with the same sounds.
TEST_F(Room2Test, ScenesSoundAsTheyOpenAndClose) {
    struct Case {
        const char* lastInput;
        Lines sounds;
    };
    const Case cases[] = {
        {"press Room2Main.down", {"Common_GrassWalk"}},
        {"back", {"Common_StoneWalk"}},
        {"press Room2Main.leftStatue", {"Common_GrassWalk"}},
        {"press Room2LeftStatue.arrow", {"Room2_PullArrowOut", "Common_PickUpItem"}},
        {"press Room2Main.rightStatue", {"Common_StoneWalk", "Common_GrassWalk"}},
        {"press Room2RightStatue.lock5", {"Common_StoneClick", "Room2_BowDrop", "Common_StoneWalk"}},
        {"press Room2Main.bridge", {"Common_ItemSelect", "Room2_Spyglass"}},
        {"press Room2Drawbridge.strapRight", {"Room2_ArrowBridgeFall", "Room2_Spyglass"}},
    };
    EXPECT_TRUE(headless.audio().played.empty()) << "the start push is silent";
    // The cases share one room and one cursor, so the table has to follow the order of the play.
    // The second "back" row or a row moved up would search from the wrong place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastInput);
        const size_t before = headless.audio().played.size();
        playUntil(c.lastInput);
        Lines sounds = soundsSince(before);
        // Taking an item picks one of two sounds at random.
        std::replace(sounds.begin(), sounds.end(), std::string("Common_PickUpItem2"), std::string("Common_PickUpItem"));
        // The stretch up to lastInput may hold many sounds and just the last ones are compared. If
        // fewer were heard than expected, min keeps the start inside the list and the comparison
        // fails cleanly.
        const Lines tail(sounds.end() - static_cast<long>(std::min(sounds.size(), c.sounds.size())), sounds.end());
        EXPECT_EQ(tail, c.sounds);
    }
    input("item scope");
    // Counted after the item tap, which has a sound of its own.
    const size_t before = headless.audio().played.size();
    input("press Room2Main.window");
    input("back");
    EXPECT_EQ(soundsSince(before), (Lines{"Room2_Spyglass", "Room2_Spyglass"}));
}

TEST_F(Room2Test, ArrowComesOutOnlyWithThePliersWhichAreUsedUp) {
    playUntil("press Room2Main.leftStatue");
    input("press Room2LeftStatue.arrow");
    input("item scope");
    input("press Room2LeftStatue.arrow");
    // Checked after two taps on the arrow, the second with the spyglass selected; had either one
    // freed it, this would fail.
    EXPECT_TRUE(shown("Room2LeftStatue.arrow"));
    EXPECT_EQ(inventory(), (Lines{"scope", "pliers"}));
    EXPECT_EQ(selected(), "scope");
    input("item pliers");
    input("press Room2LeftStatue.arrow");
    EXPECT_FALSE(shown("Room2LeftStatue.arrow"));
    EXPECT_EQ(inventory(), (Lines{"scope", "arrow"}));
}

TEST_F(Room2Test, SolvingTheLockDropsTheBowAndClosesTheStatueForGood) {
    playUntil("press Room2Main.rightStatue");
    input("press Room2Main.bowDown");
    EXPECT_EQ(inventory(), (Lines{"scope", "arrow"})) << "the bow is out of reach before the solve";
    // Dial 4 goes from face 1 to its answer, face 4, in three turns. The scene stays open after
    // them because dial 5 is still one turn short; that turn, from face 1 to face 2, solves the
    // lock.
    playUntil("press Room2RightStatue.lock4");
    playUntil("press Room2RightStatue.lock4");
    playUntil("press Room2RightStatue.lock4");
    EXPECT_EQ(topScene(), "Room2RightStatue");
    playUntil("press Room2RightStatue.lock5");
    EXPECT_EQ(topScene(), "Room2Main");
    EXPECT_FALSE(shown("Room2Main.rightStatue"));
    EXPECT_FALSE(shown("Room2Main.bowUp"));
    EXPECT_TRUE(shown("Room2Main.bowDown"));
    const Bytes stream = room->replay().bytes();
    input("press Room2Main.rightStatue");
    EXPECT_EQ(room->replay().bytes(), stream) << "the hidden hotspot takes no tap";
    EXPECT_EQ(topScene(), "Room2Main");
    // Even a tap that reached a dial would turn nothing.
    messages->take();
    const auto lock1 = object(*room, "Room2RightStatue.lock1");
    EXPECT_FALSE(lock1->mouseEnabled());
    tap(lock1);
    EXPECT_TRUE(shown("Room2RightStatue.lock1_c6"));
    const Lines said = messages->take();
    EXPECT_EQ(std::count(said.begin(), said.end(), "Combination.next"), 0);
}

TEST_F(Room2Test, BowAndArrowCombineWithEitherSelectedFirst) {
    for (const Lines& order : {Lines{"item bow", "item arrow"}, Lines{"item arrow", "item bow"}}) {
        SCOPED_TRACE(order.front());
        restart();
        playUntil("press Room2Main.bowDown");
        play(order);
        EXPECT_EQ(inventory(), (Lines{"scope", "bowAndArrow"}));
        EXPECT_EQ(selected(), "none");
    }
}

TEST_F(Room2Test, ShotLowersTheBridgeClosesTheViewForGoodAndTheBridgeLeavesAtOnce) {
    playUntil("item bowAndArrow");
    // Another item selected: nothing happens and nothing is used up.
    input("item scope");
    input("press Room2Drawbridge.strapRight");
    EXPECT_EQ(topScene(), "Room2Drawbridge");
    EXPECT_EQ(inventory(), (Lines{"scope", "bowAndArrow"}));
    input("item bowAndArrow");
    input("press Room2Drawbridge.strapRight");
    EXPECT_EQ(topScene(), "Room2Main");
    EXPECT_EQ(inventory(), (Lines{"scope"}));
    EXPECT_FALSE(shown("Room2Main.bridge"));
    // With the spyglass selected, the view would open if the hotspot were still active, so a
    // missing selection cannot be the reason that it stays shut.
    input("item scope");
    input("press Room2Main.bridge");
    EXPECT_EQ(topScene(), "Room2Main");
    EXPECT_FALSE(room->finished());
    input("press Room2Main.bridgeDown");
    EXPECT_TRUE(room->finished());
}

TEST_F(Room2Test, DiamondFoundInAnEarlierGameIsNotShownAndReportsNothing) {
    int found = 0;
    platform::EventListener onFound([&](platform::Event&) { ++found; });
    room->addEventListener(DiamondFoundEvent::FOUND, onFound);
    // Marked before the scene with the diamond is first opened, as a saved game would have it by
    // then.
    room->markDiamondAsFound(1);
    playUntil("press Room2Main.down");
    EXPECT_FALSE(shown("Room2Down.diamond"));
    input("press Room2Down.diamond");
    EXPECT_EQ(found, 0);
    playToTheEnd();
    EXPECT_TRUE(room->finished());
}

}  // namespace
