/*
 * Plays the locks of a room on the fixture panel: wheels, dials with a confirm button, key
 * sequences, items given in order, and a knob turned left and right. Each test hands over a wiring
 * that runs in the room's constructor and attaches the locks; taps then drive them, and their
 * callbacks write into the room's calls or a log of the test. A tap is dispatched straight at a
 * sprite, while a touch goes through the stage and depends on the sprite taking touches. The
 * rebuild tests keep the stream after every input and play each one into a new room.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameplayMessages.h"
#include "PuzzleRoom.h"
#include "util/Transition.h"

namespace {

using escapes_test::note;
using escapes_test::PuzzlePlay;
using escapes_test::PuzzleRoom;
using escapes_test::PuzzleRoomPtr;
using escapes_test::tap;
using Lines = std::vector<std::string>;
using Start = PuzzleRoom::Start;

class RoomLocksTest : public ::testing::Test {
protected:
    // The wiring has run and the room has started by the time this returns, so a test that changes
    // start states does it inside the wiring.
    PuzzleRoomPtr room(const PuzzleRoom::Wiring& wiring) {
        auto built = std::make_shared<PuzzleRoom>(wiring, Start::Locks);
        headless.stage().addChild(built);
        return built;
    }

    // Messages and callbacks in the order they happen.
    static void logMessages(PuzzleRoom& room, std::vector<std::string>& log) {
        // The listener keeps a reference, so the log must live as long as the room can raise
        // messages; the test using it declares the log before the room.
        room.addEventListener(GameplayEvent::GAMEPLAY_CHANGE, [&log](platform::Event& event) {
            log.push_back(static_cast<GameplayEvent&>(event).message);
        });
    }

    static void wireWheels(PuzzleRoom& r) {
        // The panel's answer is wheel 1 on its third state and wheel 2 on its first. They start on
        // the first and the second, so two taps on each wheel open the lock.
        r.actionCombinationLock(r.locks->wheelCollection, r.locks->wheelCollection_sCollection, note(r, "solved"));
    }

    platform::headless::HeadlessPlatform headless;
};

TEST_F(RoomLocksTest, WheelTurnRaisesUsedThenNextThenHideThenShow) {
    auto r = room(wireWheels);
    tap(r->locks->wheel1);
    tap(r->locks->wheel1);
    // Two turns have brought the wheel from s1 to s3, so the tap collected here is the one that
    // wraps round to the first state.
    escapes_test::GameplayMessages messages(*r);
    tap(r->locks->wheel1);
    EXPECT_EQ(messages.take(), (Lines{"LocksPanel.wheel1.used.emptyHanded", "Combination.next",
                                      "LocksPanel.wheel1_s3.hide", "LocksPanel.wheel1_s1.show"}));
    EXPECT_TRUE(r->locks->wheel1_s1->enabled());
}

TEST_F(RoomLocksTest, WheelLockOpensOnceAndThenTakesNoTouchNorDispatchedTurn) {
    auto r = room(wireWheels);
    escapes_test::GameplayMessages messages(*r);
    escapes_test::touch(headless, *r->locks->wheel1);
    // Proves that a touch reaches the wheel while the lock is closed; without this, the empty
    // result after opening would say nothing.
    EXPECT_EQ(messages.take().front(), "LocksPanel.wheel1.used.emptyHanded");
    escapes_test::touch(headless, *r->locks->wheel1);
    tap(r->locks->wheel2);
    EXPECT_TRUE(r->calls.empty());
    tap(r->locks->wheel2);
    EXPECT_EQ(r->calls, (Lines{"solved"}));
    EXPECT_FALSE(r->locks->wheel1->mouseEnabled());
    EXPECT_FALSE(r->locks->wheel2->mouseChildren());

    messages.take();
    escapes_test::touch(headless, *r->locks->wheel1);
    EXPECT_TRUE(messages.take().empty());
    // A dispatched tap goes past the touch switch, so the used message still comes. The open lock
    // itself has to refuse the turn, and wheel 1 stays on s3.
    tap(r->locks->wheel1);
    EXPECT_EQ(messages.take(), (Lines{"LocksPanel.wheel1.used.emptyHanded"}));
    EXPECT_TRUE(r->locks->wheel1_s3->enabled());
    EXPECT_EQ(r->calls.size(), 1u);
}

TEST_F(RoomLocksTest, WheelsStartingOnTheAnswerOpenOnlyAfterAFullTurn) {
    auto r = room([](PuzzleRoom& p) {
        p.locks->wheel1_s1->setEnabledStartState(false);
        p.locks->wheel1_s3->setEnabledStartState(true);
        p.locks->wheel2_s2->setEnabledStartState(false);
        p.locks->wheel2_s1->setEnabledStartState(true);
        wireWheels(p);
    });
    // The answer is compared after a turn, not at the start. Wheel 1 leaves s3 for s1, then s2,
    // and the third tap is the first turn to end on the answer.
    tap(r->locks->wheel1);
    tap(r->locks->wheel1);
    EXPECT_TRUE(r->calls.empty());
    tap(r->locks->wheel1);
    EXPECT_EQ(r->calls, (Lines{"solved"}));
}

TEST_F(RoomLocksTest, WheelWithoutAShownStateDoesNotTurnAndTheLockNeverOpens) {
    auto r = room([](PuzzleRoom& p) {
        // With s2 off, wheel 2 has no state to turn from, so its tap raises the used message
        // without Combination.next. Bringing wheel 1 to its answer afterwards is not enough to
        // open the lock.
        p.locks->wheel2_s2->setEnabledStartState(false);
        wireWheels(p);
    });
    escapes_test::GameplayMessages messages(*r);
    tap(r->locks->wheel2);
    EXPECT_EQ(messages.take(), (Lines{"LocksPanel.wheel2.used.emptyHanded"}));
    tap(r->locks->wheel1);
    tap(r->locks->wheel1);
    EXPECT_TRUE(r->calls.empty());
}

TEST_F(RoomLocksTest, SeveralAnswerLockLeavesBeforeTheTurnArrivesAfterItAndConfirmsEveryTime) {
    std::vector<std::string> log;
    auto r = room([&log](PuzzleRoom& p) {
        auto call = [&log](std::string name) { return [&log, name] { log.push_back(name); }; };
        // A setting lists one state per dial, counted from 0, and the callback lists run parallel
        // to the settings, with empty entries allowed. Settings 1 and 2 are equal, so arriving at
        // (1, 0) calls both to1 and to2.
        p.actionMultiCombinationLock(p.locks->dialCollection, p.locks->dialCollection_sCollection, p.locks->confirm,
                                     {{0, 0}, {1, 0}, {1, 0}}, {call("solved0"), call("solved1"), {}},
                                     {call("to0"), call("to1"), call("to2")}, {call("from0"), {}, call("from2")});
    });
    logMessages(*r, log);
    // The dials start at (0, 0), so this turn leaves setting 0. from0 runs before the state
    // sprites change, to1 and to2 after.
    tap(r->locks->dial1);
    EXPECT_EQ(log, (Lines{"LocksPanel.dial1.used.emptyHanded", "from0", "MultiCombination.next",
                          "LocksPanel.dial1_s1.hide", "LocksPanel.dial1_s2.show", "to1", "to2"}));
    log.clear();
    // Confirming does not close the lock for good: the second press runs solved1 again.
    tap(r->locks->confirm);
    tap(r->locks->confirm);
    EXPECT_EQ(log, (Lines{"LocksPanel.confirm.used.emptyHanded", "solved1", "LocksPanel.confirm.used.emptyHanded",
                          "solved1"}));
    log.clear();
    // Moves the dials to (1, 1). Setting 1 has no leaving callback, so from2 is the one heard; no
    // setting matches any more, so confirming raises just its used message.
    tap(r->locks->dial2);
    tap(r->locks->confirm);
    EXPECT_EQ(log, (Lines{"LocksPanel.dial2.used.emptyHanded", "from2", "MultiCombination.next",
                          "LocksPanel.dial2_s1.hide", "LocksPanel.dial2_s2.show",
                          "LocksPanel.confirm.used.emptyHanded"}));
}

// A wheel with two shown or two correct state sprites makes its index list
// one entry longer: the lock still compares wheel by wheel, so the entries
// of the wheels themselves decide, and it opens at the tap that puts every
// wheel on its entry.
struct LongerListCase {
    const char* name;
    PuzzleRoom::Wiring wiring;
    // Member pointers, because the cases are listed before a room exists; the test resolves them
    // against the room it has built.
    std::vector<InteractiveSpritePtr LocksPanel::*> taps;
    // Counted from 1.
    size_t opensAtTap;
};

// GoogleTest calls this to print a parameter; without it a failure would show the struct's raw
// bytes.
void PrintTo(const LongerListCase& c, std::ostream* out) { *out << c.name; }

class LongerIndexListTest : public RoomLocksTest, public ::testing::WithParamInterface<LongerListCase> {};

TEST_P(LongerIndexListTest, LockComparesWheelByWheelAndOpensAtTheTapThatSetsEveryWheel) {
    const LongerListCase& c = GetParam();
    PuzzlePlay play(headless, c.wiring, Start::Locks);
    for (size_t n = 0; n < c.taps.size(); ++n) {
        play.tapAndCheck((*play.room->locks).*c.taps[n]);
        // With opensAtTap at 4, the calls must be empty after taps 1 to 3 and filled after tap 4,
        // so opening too early fails just as opening too late does.
        EXPECT_EQ(play.room->calls.empty(), n + 1 < c.opensAtTap) << "after tap " << n + 1;
    }
    EXPECT_EQ(play.room->calls, Lines{"solved"});
    play.trip.expectEveryCutRebuilds();
}

INSTANTIATE_TEST_SUITE_P(
    WheelByWheel, LongerIndexListTest,
    ::testing::Values(
        // Answer: wheel 1 on its third state, wheel 2 on its first; the extra
        // correct flag of wheel 2 only appends an entry that no wheel owns.
        LongerListCase{"LastWheelWithTwoCorrectStates",
                       [](PuzzleRoom& p) {
                           // Counted from 0, the correct list becomes 2, 0, 2. After tap 3 wheel 2
                           // stands on its third state, which is flagged too, but its own entry is
                           // 0, so the lock waits for tap 4.
                           p.locks->wheel2_s3->isCorrect = true;
                           p.actionCombinationLock(p.locks->wheelCollection, p.locks->wheelCollection_sCollection,
                                                   note(p, "solved"));
                       },
                       {&LocksPanel::wheel1, &LocksPanel::wheel1, &LocksPanel::wheel2, &LocksPanel::wheel2},
                       4},
        // Wheel 2 turns from its first shown state, the second.
        LongerListCase{"LastWheelWithTwoShownStates",
                       [](PuzzleRoom& p) {
                           // The shown list starts as 0, 1, 2. Tap 1 takes wheel 2 from 1 to 2,
                           // taps 2 and 3 take wheel 1 to 2, and tap 4 wraps wheel 2 to 0, which
                           // completes the answer.
                           p.locks->wheel2_s3->setEnabledStartState(true);
                           p.actionCombinationLock(p.locks->wheelCollection, p.locks->wheelCollection_sCollection,
                                                   note(p, "solved"));
                       },
                       {&LocksPanel::wheel2, &LocksPanel::wheel1, &LocksPanel::wheel1, &LocksPanel::wheel2},
                       4},
        // The setting (1, 0) is current once the first dial has turned; the
        // confirm button then runs it.
        LongerListCase{"SeveralAnswerLockWithADialOfTwoShownStates",
                       [](PuzzleRoom& p) {
                           // The shown list starts as 0, 0, 1, so dial 2 counts as 0. The first
                           // confirm finds (0, 0) and runs nothing; after dial 1 has turned, the
                           // second finds (1, 0).
                           p.locks->dial2_s2->setEnabledStartState(true);
                           p.actionMultiCombinationLock(p.locks->dialCollection, p.locks->dialCollection_sCollection,
                                                        p.locks->confirm, {{1, 0}}, {note(p, "solved")});
                       },
                       {&LocksPanel::confirm, &LocksPanel::dial1, &LocksPanel::confirm},
                       3}),
    [](const auto& info) { return std::string(info.param.name); });

struct SequenceCase {
    const char* name;
    // Positions in keyCollection, counted from 0, as are the presses.
    std::vector<std::vector<int>> solutions;
    std::vector<int> presses;
    Lines calls;  // "press n: solution k"
};

class SequenceWindowTest : public RoomLocksTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceWindowTest, RollingWindowRunsTheFirstMatchingSolution) {
    const SequenceCase& c = GetParam();
    auto r = room([&c](PuzzleRoom& p) {
        std::vector<Room::Action> callbacks;
        for (size_t k = 0; k < c.solutions.size(); ++k) {
            // The index is copied, since the loop is over when the lock calls back; the room is
            // held by reference because it owns the lock and the calls.
            callbacks.push_back([&p, k] { p.calls.push_back("solution " + std::to_string(k)); });
        }
        p.actionMultiSequenceLock(p.locks->keyCollection, c.solutions, callbacks);
    });
    Lines calls;
    for (size_t n = 0; n < c.presses.size(); ++n) {
        tap(r->locks->keyCollection[c.presses[n]]);
        for (const auto& call : r->calls) calls.push_back("press " + std::to_string(n + 1) + ": " + call);
        // Emptied after every press, so that an entry is tagged with the press that ran it and not
        // repeated at the next one.
        r->calls.clear();
    }
    EXPECT_EQ(calls, c.calls);
}

// WrongFirstPress presses 2 and then 1, 3, 2, 0: the last four match, so a wrong start needs no
// reset. In ShortSolutionListedFirstWins the third press completes both {2, 3} and {1, 2, 3}, and
// the one listed first runs alone.
INSTANTIATE_TEST_SUITE_P(
    Presses, SequenceWindowTest,
    ::testing::Values(
        SequenceCase{"WrongFirstPress", {{1, 3, 2, 0}}, {2, 1, 3, 2, 0}, {"press 5: solution 0"}},
        SequenceCase{"RestartInside", {{1, 3, 2, 0}}, {1, 3, 2, 1, 3, 2, 0}, {"press 7: solution 0"}},
        SequenceCase{"ShortSolutionListedFirstWins", {{2, 3}, {1, 2, 3}}, {1, 2, 3, 3}, {"press 3: solution 0"}},
        SequenceCase{"ClearedWindowNeedsTheWholeSolutionAgain", {{2, 3}}, {2, 3, 3, 2, 3},
                     {"press 2: solution 0", "press 5: solution 0"}},
        SequenceCase{"NoMatch", {{0, 1}}, {1, 0, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomLocksTest, SequenceLockSwitchesItsButtonsOffWhenSolved) {
    auto r = room([](PuzzleRoom& p) { p.actionSequenceLock(p.locks->keyCollection, {1, 3}, note(p, "solved")); });
    // The solution {1, 3} counts from 0, so it means the second and the fourth key.
    tap(r->locks->key2);
    tap(r->locks->key4);
    EXPECT_EQ(r->calls, (Lines{"solved"}));
    for (const auto& key : r->locks->keyCollection) {
        EXPECT_FALSE(key->mouseEnabled());
        EXPECT_FALSE(key->mouseChildren());
    }
}

TEST_F(RoomLocksTest, BlinkRisesToTheStartAlphaAndEndsDarkButEnabled) {
    auto r = room([](PuzzleRoom& p) {
        p.actionSequenceLock(p.locks->keyCollection, {1, 3}, {}, {}, p.locks->flashCollection, 0.8);
    });
    const auto& flash = r->locks->flash3;
    // This key is at position 2 and not part of the solution {1, 3}: the flash answers a press
    // whether it is right or wrong.
    tap(r->locks->key3);
    EXPECT_TRUE(flash->enabled());
    // Half of the blink: the alpha climbs to about 0.6 in 320 ms and is back near 0 after another
    // 320.
    headless.advance(320);
    EXPECT_NEAR(flash->alpha(), 0.6, 0.02);
    headless.advance(320);
    EXPECT_NEAR(flash->alpha(), 0, 0.02);
    headless.advance(1000);
    EXPECT_TRUE(flash->enabled());
    EXPECT_TRUE(flash->visible());
    EXPECT_EQ(flash->alpha(), 0);
}

TEST_F(RoomLocksTest, BlinkWithoutTimeEndsDarkAsWellSoPlaybackMatchesLivePlay) {
    auto r = room([](PuzzleRoom& p) {
        p.actionSequenceLock(p.locks->keyCollection, {1, 3}, {}, {}, p.locks->flashCollection);
    });
    // The switch is static and shared by all rooms, so it has to go back to true here, or later
    // tests in the same process would run without animations. The blink then reaches its end
    // within the tap, with no time advanced.
    Transition::enabled = false;
    tap(r->locks->key3);
    Transition::enabled = true;
    EXPECT_TRUE(r->locks->flash3->enabled());
    EXPECT_EQ(r->locks->flash3->alpha(), 0);
}

TEST_F(RoomLocksTest, ItemOrderLockCountsTheRightItemsInARowAndGivesTheOthersBack) {
    auto r = room([](PuzzleRoom& p) {
        p.actionItemSequence(p.locks->slot, {p.items->key, p.items->hammer}, {0, 1}, note(p, "solved"));
    });
    const auto& inventory = *r->inventory();
    tap(r->items->hammer);
    tap(r->locks->slot);
    // The first entry asks for the key, so the hammer is wrong; it is back in the inventory but no
    // longer selected.
    EXPECT_EQ(inventory.items(), (Room::Sprites{r->items->key, r->items->hammer}));
    EXPECT_EQ(inventory.selectedItem(), nullptr);
    tap(r->items->key);
    tap(r->locks->slot);
    // The key is right, yet it is in the inventory again as well, now behind the hammer; progress
    // is the count of right items in a row.
    EXPECT_EQ(inventory.items(), (Room::Sprites{r->items->hammer, r->items->key}));
    tap(r->items->key);
    tap(r->locks->slot);  // key, key: back to no entry met, and this key is no new start
    tap(r->items->hammer);
    tap(r->locks->slot);
    // Had the second key in a row counted as a new start, the hammer after it would have opened
    // the lock by now.
    EXPECT_TRUE(r->calls.empty());
    tap(r->items->key);
    tap(r->locks->slot);
    tap(r->items->hammer);
    tap(r->locks->slot);
    EXPECT_EQ(r->calls, (Lines{"solved"}));
    // Both listed items are gone once the lock has opened, unlike after the earlier tries.
    EXPECT_TRUE(inventory.items().empty());
    EXPECT_FALSE(r->locks->slot->mouseEnabled());
}

TEST_F(RoomLocksTest, ItemOrderLockIgnoresAnEmptyHandAndItemsNotListed) {
    auto r = room([](PuzzleRoom& p) {
        p.actionItemSequence(p.locks->slot, {p.items->key}, {0}, note(p, "solved"));
    });
    tap(r->locks->slot);
    tap(r->items->hammer);
    tap(r->locks->slot);
    EXPECT_TRUE(r->calls.empty());
    // An item that is not listed is not taken, and it stays selected.
    EXPECT_EQ(r->inventory()->selectedItem(), r->items->hammer);
}

TEST_F(RoomLocksTest, ItemOrderLockOnceOpenIgnoresAListedItemGivenBack) {
    auto r = room([](PuzzleRoom& p) {
        p.actionItemSequence(p.locks->slot, {p.items->key}, {0}, note(p, "solved"));
    });
    tap(r->items->key);
    tap(r->locks->slot);
    ASSERT_EQ(r->calls, (Lines{"solved"}));
    // Gives the player the used key again, so that the next tap offers the open lock an item it
    // lists.
    r->inventory()->addItem(r->items->key, true);
    tap(r->items->key);
    tap(r->locks->slot);  // dispatched straight at the open lock, as a redirect would
    EXPECT_EQ(r->calls, (Lines{"solved"}));
    EXPECT_TRUE(r->inventory()->hasItem(r->items->key));
}

struct DialCase {
    const char* name;
    std::string presses;  // L and R
    int openedAt;         // press number, 0 for never
    double rotation;      // once the turns have ended
};

class DialLockTest : public RoomLocksTest, public ::testing::WithParamInterface<DialCase> {};

TEST_P(DialLockTest, EntriesAreConfirmedByReversingAndTheLastOneOpens) {
    const DialCase& c = GetParam();
    auto r = room([](PuzzleRoom& p) {
        // Ten positions make a step of 36 degrees, and a right press lowers the reading by one.
        // From 0, three rights read 7; reversing confirms it, and two lefts pass 8 and reach 9,
        // which opens the lock.
        p.actionRotationLock(p.locks->turnLeft, p.locks->turnRight, p.locks->knob, 10, {7, 9}, {}, note(p, "open"));
    });
    int openedAt = 0;
    for (size_t n = 0; n < c.presses.size(); ++n) {
        tap(c.presses[n] == 'L' ? r->locks->turnLeft : r->locks->turnRight);
        if (!r->calls.empty() && openedAt == 0) openedAt = static_cast<int>(n + 1);
    }
    // The turns are tweens, so the angle is read once they have had time to end.
    headless.advance(1000);
    EXPECT_EQ(openedAt, c.openedAt);
    EXPECT_NEAR(r->locks->knob->rotation(), c.rotation, 1e-9);
    EXPECT_EQ(r->calls.size(), c.openedAt ? 1u : 0u);
}

// RRRLL ends at 72 degrees, not 36: three rights give 108, one left 72, and the opening press
// leaves the knob there. RRRRLL reverses on 6 instead of 7, so nothing is confirmed, and its six
// turns also add up to 72. Seven lefts and four rights give -252 + 144 = -108.
INSTANTIATE_TEST_SUITE_P(
    Presses, DialLockTest,
    ::testing::Values(DialCase{"ThreeRightThenTwoLeft", "RRRLL", 5, 72},
                      DialCase{"ReversingOffTheEntryStartsAgain", "RRRRLL", 0, 72},
                      DialCase{"FirstPressMayGoLeft", "LLLLLLLRRRR", 0, -108},
                      DialCase{"PressesAfterOpeningChangeNothing", "RRRLLLRR", 5, 72}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomLocksTest, DialTurnsWithItsFixedLengthAlsoWithAnimationsOff) {
    auto r = room([](PuzzleRoom& p) {
        p.actionRotationLock(p.locks->turnLeft, p.locks->turnRight, p.locks->knob, 4, {1, 2});
    });
    Transition::enabled = false;
    tap(r->locks->turnRight);
    Transition::enabled = true;
    // With animations off the knob has still not moved right after the tap; the quarter turn, one
    // of four positions, needs the 300 ms.
    EXPECT_EQ(r->locks->knob->rotation(), 0);
    headless.advance(300);
    EXPECT_EQ(r->locks->knob->rotation(), 90);
}

TEST_F(RoomLocksTest, EveryLockRebuildsFromEveryCutOfItsStream) {
    PuzzlePlay play(headless, [](PuzzleRoom& p) {
        p.actionCombinationLock(p.locks->wheelCollection, p.locks->wheelCollection_sCollection, note(p, "wheels"));
        p.actionMultiCombinationLock(p.locks->dialCollection, p.locks->dialCollection_sCollection, p.locks->confirm,
                                     {{1, 0}}, {note(p, "dials")}, {note(p, "to")}, {note(p, "from")});
        p.actionSequenceLock(p.locks->keyCollection, {1, 3}, note(p, "keys"), {}, p.locks->flashCollection);
        p.actionMultiSequenceLock(p.locks->padCollection, {{0, 2}}, {note(p, "pads")});
        // The order {1, 0} points into the item list, so this lock wants the hammer before the
        // key.
        p.actionItemSequence(p.locks->slot, {p.items->key, p.items->hammer}, {1, 0}, note(p, "items"));
    }, Start::Locks);
    const auto& l = *play.room->locks;
    // Besides solving the locks, the list taps some that are already open (the third wheel1, key3,
    // the last pad1), so there are cuts after inputs that solve nothing. The second dial1 tap
    // leaves the setting (1, 0), which gives the from call.
    for (const auto& sprite : {l.wheel1, l.wheel1, l.wheel2, l.wheel2, l.wheel1, l.dial1, l.confirm, l.dial1, l.key2,
                               l.key4, l.key3, l.pad1, l.pad3, l.pad1}) {
        play.tapAndCheck(sprite);
    }
    // Selecting an item and using it on the slot are two inputs with a checkpoint each, so there
    // is also a cut with an item in hand.
    for (const auto& item : {play.room->items->hammer, l.slot, play.room->items->key, l.slot}) play.tapAndCheck(item);
    EXPECT_EQ(play.room->calls, (Lines{"wheels", "to", "dials", "from", "keys", "pads", "items"}));
    play.trip.expectEveryCutRebuilds();
}

TEST_F(RoomLocksTest, DialLockRebuildsFromEveryCutOnceItsLastTurnHasEnded) {
    PuzzlePlay play(headless, [](PuzzleRoom& p) {
        p.actionRotationLock(p.locks->turnLeft, p.locks->turnRight, p.locks->knob, 4, {3, 2}, {}, note(p, "dial"));
    }, Start::Locks);
    const auto& l = *play.room->locks;
    // One right reads 3 and the first left confirms it; the lefts pass 0 and 1 and open the lock
    // on 2. The last right is an input on an open lock, which must rebuild too.
    for (const auto& sprite : {l.turnRight, l.turnLeft, l.turnLeft, l.turnLeft, l.turnRight}) play.tapAndCheck(sprite);
    EXPECT_EQ(play.room->calls, (Lines{"dial"}));
    // The knob's turns keep their length during playback, so the plain round trip, which compares
    // at once, would catch it in mid-turn; this one advances the clock before comparing.
    play.expectEveryCutRebuildsOnceSettled();
}

}  // namespace
