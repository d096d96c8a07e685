/*
 * Plays level 3 in process through a LevelSession and checks its puzzles: the clock's circles, the
 * chest's dials, the letter, the table and the locked door. Tests reach a situation either with
 * their own lists of taps, sent through input() and play(), or with playUntil(), which runs the
 * stored shortest play from its first input. The results are read from sprite states, the
 * inventory, the scene stack, sounds, messages and the replay stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "escapes/GameplayMessages.h"
#include "escapes/Inventory.h"
#include "escapes/RoomObjects.h"
#include "escapes/SceneStack.h"
#include "escapes/TapSupport.h"
#include "escapes/events/DiamondFoundEvent.h"
#include "levels/LevelPlay.h"
#include "levels/LevelTestSupport.h"
#include "util/ByteArray.h"

namespace {

using escapes_test::GameplayMessages;
using escapes_test::tap;
using level_test::Lines;

// The folder is made on the first call and shared by later ones.
const level_test::LevelFolder& room3() {
    static const level_test::LevelFolder folder = level_test::levelFolder("Room3");
    return folder;
}

const Lines TO_THE_CHEST = {"Room3Main.upstairs", "Room3Upstairs.chest"};
// From the start to the chest's answer: faces 7, 1, 2, 5 and 8, left to right.
const Lines SOLVE_THE_CHEST = [] {
    // Copies TO_THE_CHEST while the constants are being initialised, so that list must stay
    // defined above this one. Its two inputs come first, which is why tests skip two entries to
    // get the turns alone.
    Lines inputs = TO_THE_CHEST;
    // Dials start on face 1, so the number of turns is the face minus one: face 7 takes 6 turns
    // and face 8 takes 7. Dial 2 already shows its answer and has no entry. That makes 18 turns in
    // all.
    for (const auto& [dial, turns] : {std::pair{1, 6}, {3, 1}, {4, 4}, {5, 7}}) {
        inputs.insert(inputs.end(), turns, "Room3Chest.lock" + std::to_string(dial));
    }
    return inputs;
}();
const Lines CLOCK_ANSWER = {"Room3Clock.circle2", "Room3Clock.circle4", "Room3Clock.circle8", "Room3Clock.circle6"};

class Room3Test : public ::testing::Test {
protected:
    void SetUp() override { restart(); }

    void restart() {
        // The listener refers to the room, so it is let go before the session drops that room.
        messages.reset();
        if (room) session.drop(room);
        room = session.playNewRoom();
        ASSERT_TRUE(room);
        messages = std::make_unique<GameplayMessages>(*room);
    }

    InteractiveSpritePtr object(const std::string& name) const { return escapes_test::object(*room, name); }

    // "back" the back button, "DOC.OBJ" a document sprite (the objects of
    // Room3Items are the inventory's cells), tapped straight as playback does.
    void input(const std::string& what) {
        if (what == "back")
            tap(room->backButton());
        else
            tap(object(what));
        session.platform().advance(1500);
    }

    void play(const Lines& inputs) {
        for (const std::string& each : inputs) input(each);
    }

    // The shortest play up to and including its first input that names last.
    void playUntil(const std::string& last) {
        // There is no cursor here: each call starts at the first input of the play, so it needs a
        // fresh room. Tests that have already played something call restart() first.
        for (const std::string& each : level_test::inputsOf(level_test::read(room3().shortestPlay()))) {
            const auto run = session.run(each);
            ASSERT_EQ(run.status, 0) << run.lines.back();
            // Compares the end of the entry's first line, so the caller can leave out the word in
            // front of the object's name.
            if (each.substr(0, each.find('\n')).ends_with(last)) return;
        }
        FAIL() << "the shortest play has no " << last;
    }

    bool shown(const std::string& name) const { return object(name)->enabled(); }
    std::string topScene() const { return room->sceneStack()->topScene()->name(); }
    std::string selected() const {
        const auto& item = room->inventory()->selectedItem();
        return item ? item->name() : "none";
    }
    Lines inventory() const {
        Lines names;
        for (const auto& item : room->inventory()->items()) names.push_back(item->name());
        return names;
    }
    // Taking the messages also empties them, so a second call counts what was said since the
    // first.
    size_t count(const std::string& message) {
        const Lines said = messages->take();
        return static_cast<size_t>(std::count(said.begin(), said.end(), message));
    }
    Lines soundsSince(size_t from) {
        std::vector<std::string> names;
        const auto& played = session.platform().audio().played;
        for (size_t i = from; i < played.size(); ++i) names.push_back(played[i].name);
        return names;
    }

    // Declared first and so destroyed last, after the messages and the room that came from it.
    level_test::LevelSession session{3};
    std::shared_ptr<Room> room;
    std::unique_ptr<GameplayMessages> messages;
};

TEST_F(Room3Test, TheClockOpensOnItsLastFourPressesOnly) {
    struct Case {
        Lines circles;
        int solvedAt;  // the press that opens the face, from 1; 0 for none
    };
    // The answer is 2, 4, 8, 6 as the latest four presses. Wrong presses before it do no harm:
    // after 2, 4, 2, 4, 8, 6 the last four match at press 6. One in between does: 2, 4, 8, 5, 6
    // ends in 4, 8, 5, 6.
    const Case cases[] = {
        {{"2", "4", "8", "6"}, 4},
        {{"2", "4", "2", "4", "8", "6"}, 6},
        {{"1", "5", "3", "2", "4", "8", "6"}, 7},
        {{"6", "8", "4", "2"}, 0},
        {{"2", "4", "8", "5", "6"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.circles));
        restart();
        input("Room3Main.clock");
        for (size_t press = 1; press <= c.circles.size(); ++press) {
            input("Room3Clock.circle" + c.circles[press - 1]);
            // Checked after each press, so the face must neither open early nor close again once
            // it is open.
            EXPECT_EQ(shown("Room3Clock.faceOpen"), c.solvedAt != 0 && static_cast<int>(press) >= c.solvedAt);
        }
        EXPECT_EQ(shown("Room3Main.faceOpen"), c.solvedAt != 0);
    }
}

TEST_F(Room3Test, EveryPressFlashesItsCircleAndTheSolvedClockTakesNoMore) {
    input("Room3Main.clock");
    // A plain tap, because input() would run the stage on by 1500 and the flash would be over. It
    // is near full strength after 400 and gone after 800.
    tap(object("Room3Clock.circle3"));
    session.platform().advance(400);
    EXPECT_NEAR(object("Room3Clock.blink3")->alpha(), 1, 0.1);
    session.platform().advance(400);
    EXPECT_NEAR(object("Room3Clock.blink3")->alpha(), 0, 0.1);
    // Circle 3 was pressed before, yet the answer still opens the clock, as just the last four
    // presses count.
    play(CLOCK_ANSWER);
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(shown("Room3Clock.circle" + std::to_string(k)));
    const auto stream = room->replay().bytes();
    messages->take();
    input("Room3Clock.circle2");
    EXPECT_EQ(room->replay().bytes(), stream);
    EXPECT_TRUE(messages->take().empty());
}

TEST_F(Room3Test, TheChestOpensAtTheTurnThatSetsTheLastDialInAnyOrder) {
    Lines turns(SOLVE_THE_CHEST.begin() + 2, SOLVE_THE_CHEST.end());
    std::reverse(turns.begin(), turns.end());
    // Reversed, the turns are 7 of dial 5, 4 of dial 4, 1 of dial 3 and 6 of dial 1. Moving the
    // first five to the end leaves dial 5 with two turns at the start and five at the end, so a
    // dial is left half set while others are finished.
    std::rotate(turns.begin(), turns.begin() + 5, turns.end());
    play(TO_THE_CHEST);
    for (size_t i = 0; i < turns.size(); ++i) {
        EXPECT_FALSE(shown("Room3Chest.chestOpen")) << "after turn " << i;
        input(turns[i]);
    }
    EXPECT_TRUE(shown("Room3Chest.chestOpen"));
    EXPECT_TRUE(shown("Room3Upstairs.chestOpen"));
    EXPECT_TRUE(shown("Room3Chest.gear"));
    EXPECT_EQ(count("Combination.next"), turns.size());
    // The solved lock takes no further turn: without a new message dial 1 stays on face 7.
    input("Room3Chest.lock1");
    EXPECT_EQ(count("Combination.next"), 0u);
    EXPECT_TRUE(shown("Room3Chest.lock1_a7"));
}

TEST_F(Room3Test, TurningTheSecondDialAwayTakesSevenTurnsBack) {
    Lines almost = SOLVE_THE_CHEST;
    // Placed after the two inputs that lead to the chest, so dial 2 leaves its answer before the
    // others are set. Dials turn one way: from face 2 it takes seven turns through face 8 back to
    // face 1.
    almost.insert(almost.begin() + 2, "Room3Chest.lock2");
    play(almost);
    EXPECT_FALSE(shown("Room3Chest.chestOpen"));
    for (int turn = 1; turn <= 7; ++turn) {
        EXPECT_FALSE(shown("Room3Chest.chestOpen")) << "before turn " << turn;
        input("Room3Chest.lock2");
    }
    EXPECT_TRUE(shown("Room3Chest.chestOpen"));
}

TEST_F(Room3Test, TheOpenFaceTakesTheGearOnly) {
    // The letter stays unopened, so that another item can be held at the clock.
    play({"Room3Main.table", "Room3Table.stuff", "Room3Table.letterOpener", "back", "Room3Main.upstairs",
          "Room3Upstairs.letter", "Room3Upstairs.chest"});
    // The play above already ends at the chest, so the first two inputs are skipped.
    play(Lines(SOLVE_THE_CHEST.begin() + 2, SOLVE_THE_CHEST.end()));
    play({"Room3Chest.gear", "back", "back", "Room3Main.clock"});
    play(CLOCK_ANSWER);
    ASSERT_TRUE(shown("Room3Clock.faceOpen"));
    for (const std::string selection : {"", "letter"}) {
        SCOPED_TRACE(selection);
        if (!selection.empty()) input("Room3Items." + selection);
        // Without the gear selected this tap must change nothing: the face stays open, the
        // selection is kept and the gear stays in the inventory.
        input("Room3Clock.faceOpen");
        EXPECT_TRUE(shown("Room3Clock.faceOpen"));
        EXPECT_FALSE(shown("Room3Clock.gearPlaced"));
        EXPECT_EQ(selected(), selection.empty() ? "none" : selection);
        EXPECT_EQ(inventory(), (Lines{"letterOpener", "letter", "gear"}));
    }
    input("Room3Items.gear");
    input("Room3Clock.faceOpen");
    EXPECT_FALSE(shown("Room3Clock.faceOpen"));
    EXPECT_FALSE(shown("Room3Main.faceOpen"));
    EXPECT_TRUE(shown("Room3Clock.gearPlaced"));
    // The main view's faceOpen goes with the clock's, but its gearPlaced is a separate sprite and
    // stays off.
    EXPECT_FALSE(shown("Room3Main.gearPlaced"));
    EXPECT_TRUE(shown("Room3Clock.key"));
    EXPECT_EQ(inventory(), (Lines{"letterOpener", "letter"}));
}

TEST_F(Room3Test, TheClosedDoorSoundsLockedForEverySelectionButTheKey) {
    input("Room3Main.table");
    play({"Room3Table.stuff", "Room3Table.letterOpener", "back", "Room3Main.upstairs", "Room3Upstairs.letter"});
    for (const std::string selection : {"", "letter", "letterOpener"}) {
        SCOPED_TRACE(selection);
        if (!selection.empty()) input("Room3Items." + selection);
        ASSERT_EQ(selected(), selection.empty() ? "none" : selection);
        const size_t before = session.platform().audio().played.size();
        input("Room3Upstairs.closedDoor");
        EXPECT_EQ(soundsSince(before), Lines{"Common_DoorLocked"});
        EXPECT_TRUE(shown("Room3Upstairs.closedDoor"));
        EXPECT_EQ(inventory(), (Lines{"letterOpener", "letter"}));
        // A second tap on a selected item deselects it. If the letter stayed selected, the next
        // pass's tap on letterOpener would combine the two.
        if (!selection.empty()) input("Room3Items." + selection);
    }
    // The gear comes from the chest, so this case needs a new room played that far.
    restart();
    playUntil("Room3Chest.gear");
    play({"back", "Room3Items.gear"});
    const size_t before = session.platform().audio().played.size();
    input("Room3Upstairs.closedDoor");
    EXPECT_EQ(soundsSince(before), Lines{"Common_DoorLocked"});
    EXPECT_EQ(selected(), "gear");
    restart();
    playUntil("Room3Upstairs.closedDoor");
    EXPECT_FALSE(shown("Room3Upstairs.closedDoor"));
    EXPECT_TRUE(shown("Room3Upstairs.doorOpen"));
    EXPECT_EQ(inventory(), Lines{"letterOpened"});
}

TEST_F(Room3Test, TheLetterOpensWithTheOpenerSelectedFirstOrSecond) {
    for (const Lines& order : {Lines{"Room3Items.letterOpener", "Room3Items.letter"},
                               Lines{"Room3Items.letter", "Room3Items.letterOpener"}}) {
        SCOPED_TRACE(order.front());
        restart();
        playUntil("Room3Upstairs.letter");
        // Tapping the same item twice selects and deselects it, so neither item is used up before
        // the pair is tried.
        play({order[0], order[0]});
        EXPECT_EQ(selected(), "none");
        EXPECT_EQ(inventory(), (Lines{"letterOpener", "letter"}));
        play(order);
        EXPECT_EQ(inventory(), Lines{"letterOpened"});
        EXPECT_EQ(selected(), "none");
    }
}

TEST_F(Room3Test, TheOpenedLetterDropsTheSelectionAndComesBackLastWhenTheCloseUpCloses) {
    playUntil("Room3Chest.gear");
    input("Room3Items.gear");
    // These listeners start after the play has run, so they hold just what the tap on the opened
    // letter causes.
    GameplayMessages ofInventory(*room->inventory());
    GameplayMessages ofScenes(*room->sceneStack());
    input("Room3Items.letterOpened");
    EXPECT_EQ(ofInventory.take(), (Lines{"Inventory.remove.letterOpened", "Inventory.deselect.gear"}));
    EXPECT_EQ(ofScenes.take(), Lines{"SceneStack.push.Room3LetterZoom"});
    EXPECT_EQ(topScene(), "Room3LetterZoom");
    EXPECT_EQ(selected(), "none");
    // While the close-up is open the letter is out of the inventory; closing it puts the letter
    // back at the end, behind the gear.
    EXPECT_EQ(inventory(), Lines{"gear"});
    input("back");
    EXPECT_EQ(topScene(), "Room3Chest");
    EXPECT_EQ(inventory(), (Lines{"gear", "letterOpened"}));
    // It opens again as often as it is chosen.
    input("Room3Items.letterOpened");
    EXPECT_EQ(topScene(), "Room3LetterZoom");
}

TEST_F(Room3Test, TheThingsOnTheTableMoveOnceAndHideTheOpenerUntilThen) {
    input("Room3Main.table");
    input("Room3Table.letterOpener");
    EXPECT_EQ(room->replay().bytes().size(), 4u);
    input("Room3Table.stuff");
    EXPECT_TRUE(shown("Room3Main.stuffMoved"));
    EXPECT_TRUE(shown("Room3Table.letterOpener"));
    const size_t recorded = room->replay().bytes().size();
    input("Room3Table.stuff");
    // The stream does not grow, so the second tap on the moved things is not recorded.
    EXPECT_EQ(room->replay().bytes().size(), recorded);
}

TEST_F(Room3Test, TheWholePlayFindsNothingAndFinishesOnce) {
    int found = 0;
    int finished = 0;
    platform::EventListener onFound([&](platform::Event&) { ++found; });
    platform::EventListener onFinished([&](platform::Event&) { ++finished; });
    room->addEventListener(DiamondFoundEvent::FOUND, onFound);
    room->addEventListener(Room::ROOM_FINISHED, onFinished);
    playUntil("Room3Upstairs.doorOpen");
    EXPECT_EQ(found, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(messages->take().back(), "room.exit.roomFinished");
}

TEST_F(Room3Test, AResumeKeepsThreeCirclesOfTheAnswerSoOneMoreOpensTheClock) {
    input("Room3Main.clock");
    play({"Room3Clock.circle2", "Room3Clock.circle4", "Room3Clock.circle8"});
    // Copied before restart(), which drops the room that owns the stream.
    const auto stream = room->replay().bytes();
    restart();
    room->loadFromReplay(ByteArray(stream));
    EXPECT_EQ(topScene(), "Room3Clock");
    EXPECT_FALSE(shown("Room3Clock.faceOpen"));
    // Circle 6 alone does not open the clock, so this passes only if the replay has also rebuilt
    // the earlier presses 2, 4 and 8.
    input("Room3Clock.circle6");
    EXPECT_TRUE(shown("Room3Clock.faceOpen"));
}

}  // namespace
