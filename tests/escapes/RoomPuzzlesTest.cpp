/*
 * Plays the memory, rotation, rotation sequence and swap puzzles of a PuzzleRoom through simulated
 * taps and checks cards, pieces, messages, callbacks and the recorded stream. A test passes a
 * wiring function that the room runs while it is built, then taps sprites and moves the headless
 * clock by hand, so pauses and turns pass only when a test advances them. Solved callbacks leave
 * their label in the room's calls, and trace lines collect in the fixture. Expected random layouts
 * are computed again from the same seed, and the rebuild tests replay the recorded stream from
 * each checkpoint.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "GameplayMessages.h"
#include "PuzzleRoom.h"
#include "escapes/objects/SwapPieceData.h"
#include "platform/Trace.h"
#include "platform/events/TouchEvent.h"
#include "util/Utility.h"
#include "util/Xorshift.h"

namespace {

using escapes_test::note;
using escapes_test::PuzzlePlay;
using escapes_test::PuzzleRoom;
using escapes_test::PuzzleRoomPtr;
using escapes_test::tap;
using Lines = std::vector<std::string>;
using Start = PuzzleRoom::Start;

constexpr int SEED = 100;

// Copies the step count out of the piece's data. The cast throws if the data holds no int, so use
// it only on pieces wired by a rotation block.
int steps(const InteractiveSpritePtr& piece) { return std::any_cast<int>(piece->data); }
// Returns a reference into the piece's own data, not a copy. Read it at once and ask again after a
// tap, because an exchange changes the slot.
const SwapPieceData& swapData(const InteractiveSpritePtr& piece) { return std::any_cast<const SwapPieceData&>(piece->data); }

class RoomPuzzlesTest : public ::testing::Test {
protected:
    // The sink captures this fixture, so TearDown has to clear it before the fixture is destroyed;
    // a later trace would otherwise write into a dead vector.
    void SetUp() override { platform::setTraceSink([this](const std::string& line) { traces.push_back(line); }); }
    void TearDown() override { platform::setTraceSink({}); }

    // The wiring runs inside the constructor, before the room joins the stage. A second call puts
    // another room on the same stage and leaves the first one there, which the seed test uses to
    // compare two builds.
    PuzzleRoomPtr room(const PuzzleRoom::Wiring& wiring) {
        auto built = std::make_shared<PuzzleRoom>(wiring, Start::Board);
        headless.stage().addChild(built);
        return built;
    }

    // Both rows are passed with their state sprites, in the same order, so that index k means the
    // same card in each list. With hard set, a miss also undoes the pairs found before it.
    static void wireMemory(PuzzleRoom& p, bool hard) {
        p.actionMemory(p.board->cardACollection, p.board->cardACollection_sCollection, p.board->cardBCollection,
                       p.board->cardBCollection_sCollection, note(p, "solved"), "Memory", {}, hard);
    }

    // Dispatches straight to the sprite at its own origin, converted to stage coordinates. This is
    // the input that starts the auto-solvers.
    static void secondaryClick(const InteractiveSpritePtr& sprite) {
        platform::TouchEvent click(platform::TouchEvent::SECONDARY_CLICK, sprite->localToGlobal({0, 0}));
        sprite->dispatchEvent(click);
    }

    // Finds the card in either row and reads its second state sprite. A card of neither row counts
    // as face down, so a negative expectation on a wrong sprite would pass unnoticed.
    static bool faceUp(const InteractiveSpritePtr& card, const PuzzleRoom& r) {
        const auto& board = *r.board;
        for (size_t k = 0; k < board.cardACollection.size(); ++k) {
            // State 0 is the back and state 1 the face: opening cardA1 hides cardA1_s1 and shows
            // cardA1_s2.
            if (card == board.cardACollection[k]) return board.cardACollection_sCollection[k][1]->enabled();
            if (card == board.cardBCollection[k]) return board.cardBCollection_sCollection[k][1]->enabled();
        }
        return false;
    }

    platform::headless::HeadlessPlatform headless;
    Lines traces;
};

TEST_F(RoomPuzzlesTest, MemoryPairStaysUpAndItsCardsTakeNoMoreTouches) {
    auto r = room([](PuzzleRoom& p) { wireMemory(p, false); });
    escapes_test::GameplayMessages messages(*r);
    tap(r->board->cardA1);
    // take() hands over the messages gathered so far and starts afresh, so each later call sees
    // only what followed.
    EXPECT_EQ(messages.take(), (Lines{"PuzzlesBoard.cardA1.used.emptyHanded", "PuzzlesBoard.cardA1_s1.hide",
                                      "PuzzlesBoard.cardA1_s2.show", "Memory.next"}));
    // The first card is locked as soon as it opens, before a partner is chosen, so a second tap
    // cannot pair it with itself.
    EXPECT_FALSE(r->board->cardA1->mouseEnabled());
    tap(r->board->cardB1);
    // Goes well beyond the pause after a miss, which ends about 300 ms after the second card, to
    // show that a matching pair is not turned back later.
    headless.advance(1000);
    EXPECT_TRUE(faceUp(r->board->cardA1, *r));
    EXPECT_TRUE(faceUp(r->board->cardB1, *r));
    EXPECT_FALSE(r->board->cardB1->mouseEnabled());
    // One of three pairs is found, so the puzzle is still open.
    EXPECT_TRUE(r->calls.empty());
}

TEST_F(RoomPuzzlesTest, MemoryMissTurnsBothBackAfterThePauseAndATapInThePauseLeavesTheStream) {
    auto r = room([](PuzzleRoom& p) { wireMemory(p, false); });
    tap(r->board->cardA1);
    // Two cards of the same row never match, which makes this a certain miss and starts the pause.
    tap(r->board->cardA2);
    const auto streamBefore = r->replay().bytes();
    escapes_test::GameplayMessages messages(*r);
    tap(r->board->cardB3);
    // The touch itself is still reported, but no card turns and the record of the tap is gone
    // again.
    EXPECT_EQ(messages.take(), (Lines{"PuzzlesBoard.cardB3.used.emptyHanded"}));
    EXPECT_EQ(r->replay().bytes(), streamBefore);
    EXPECT_FALSE(faceUp(r->board->cardB3, *r));
    // The two steps bracket the end of the pause: at 290 ms both cards are still up, at 310 ms
    // they are back. Changing the pause length means changing both numbers.
    headless.advance(290);
    EXPECT_TRUE(faceUp(r->board->cardA2, *r));
    headless.advance(20);
    // The cards turn back in the order they were opened, and each one hides its face, shows its
    // back and reports Memory.previous.
    EXPECT_EQ(messages.take(), (Lines{"PuzzlesBoard.cardA1_s2.hide", "PuzzlesBoard.cardA1_s1.show", "Memory.previous",
                                      "PuzzlesBoard.cardA2_s2.hide", "PuzzlesBoard.cardA2_s1.show",
                                      "Memory.previous"}));
    EXPECT_TRUE(r->board->cardA1->mouseEnabled());
    tap(r->board->cardB3);
    EXPECT_TRUE(faceUp(r->board->cardB3, *r));
}

TEST_F(RoomPuzzlesTest, MemoryLastPairRunsTheCallbackOnce) {
    auto r = room([](PuzzleRoom& p) { wireMemory(p, false); });
    // The pairs are opened from either row first, and no time is advanced between them: a match
    // starts no pause, so the next tap counts at once.
    for (const auto& card : {r->board->cardA1, r->board->cardB1, r->board->cardB2, r->board->cardA2,
                             r->board->cardA3, r->board->cardB3}) {
        tap(card);
    }
    EXPECT_EQ(r->calls, (Lines{"solved"}));
}

TEST_F(RoomPuzzlesTest, HardMemoryMissTurnsBackEveryPairFoundAndFreesEveryCard) {
    auto r = room([](PuzzleRoom& p) { wireMemory(p, true); });
    tap(r->board->cardA1);
    // This pair matches, and the next two cards miss. In the hard variant that miss must also
    // reopen A1 and B1.
    tap(r->board->cardB1);
    tap(r->board->cardA2);
    tap(r->board->cardB3);
    headless.advance(1000);
    for (const auto& card : r->board->cardACollection) {
        EXPECT_FALSE(faceUp(card, *r)) << card->name();
        EXPECT_TRUE(card->mouseEnabled()) << card->name();
    }
    // The loop covers row A only, so the partner from the pair already found is checked here.
    EXPECT_FALSE(faceUp(r->board->cardB1, *r));
    EXPECT_TRUE(r->board->cardB1->mouseEnabled());
}

TEST_F(RoomPuzzlesTest, MemorySolverWithAnOpenCardOnlyTraces) {
    // The tests of the solvers set this host fact before the room is built, so that it holds when
    // the wirings run.
    headless.host().facts.debuggerRunning = true;
    auto r = room([](PuzzleRoom& p) { wireMemory(p, false); });
    tap(r->board->cardA1);
    const auto stream = r->replay().bytes();
    secondaryClick(r->board->cardB2);
    // With one card open the solver refuses: it leaves a trace, turns nothing and records nothing.
    // Once B1 completes the pair, the same click on the same card solves the rest.
    EXPECT_EQ(traces, (Lines{"Memory: one card is opened."}));
    EXPECT_EQ(r->replay().bytes(), stream);
    tap(r->board->cardB1);
    secondaryClick(r->board->cardB2);
    EXPECT_EQ(r->calls, (Lines{"solved"}));
}

TEST_F(RoomPuzzlesTest, MemoryRebuildsFromEveryCutAlsoWithATapInsideThePause) {
    PuzzlePlay play(headless, [](PuzzleRoom& p) { wireMemory(p, true); }, Start::Board);
    const auto& b = *play.room->board;
    play.tapAndCheck(b.cardA1);
    play.tapAndCheck(b.cardB1);
    tap(b.cardA2);
    // Tapped without a checkpoint, because a checkpoint lets the pause run out and the next tap
    // has to fall inside it.
    tap(b.cardB3);
    play.tapAndCheck(b.cardA3);  // inside the pause: ignored live, so not in the stream
    // The hard miss has turned back the first pair too, so all six cards must be opened again to
    // solve.
    for (const auto& card : {b.cardA3, b.cardB3, b.cardA1, b.cardB1, b.cardB2, b.cardA2}) play.tapAndCheck(card);
    EXPECT_EQ(play.room->calls, (Lines{"solved"}));
    play.trip.expectEveryCutRebuilds();
}

// A card wired by a second block as well: a tap in the pause must leave no
// record of either wiring, or the second one would turn the card in playback.
TEST_F(RoomPuzzlesTest, TapInThePauseOnACardWiredTwiceLeavesNothingInTheStreamAndRebuildsAtEveryCut) {
    PuzzlePlay play(
        headless,
        [](PuzzleRoom& p) {
            // The memory block is wired first. It is the one that refuses during the pause, and
            // its refusal must also stop the wiring added after it.
            wireMemory(p, false);
            p.actionUse(p.board->cardA3, note(p, "cardA3 used"));
        },
        Start::Board);
    const auto& b = *play.room->board;
    play.tapAndCheck(b.cardA1);
    tap(b.cardB2);  // a miss: the pause begins
    const std::vector<uint8_t> beforeThePause = play.room->replay().bytes();
    play.tapAndCheck(b.cardA3);  // inside the pause
    // An entry here would mean that the second wiring ran although the first had refused the tap.
    EXPECT_EQ(play.room->calls, Lines{});
    // None of these cards is cardA3, so each tap has a single wiring and adds exactly one record
    // of two bytes.
    for (const auto& card : {b.cardA1, b.cardB1, b.cardA2, b.cardB2}) play.tapAndCheck(card);
    const std::vector<uint8_t> stream = play.room->replay().bytes();
    // The old stream must still be the exact start of the new one: taking back the refused tap may
    // not cut into records of earlier taps.
    EXPECT_EQ(std::vector<uint8_t>(stream.begin(), stream.begin() + static_cast<long>(beforeThePause.size())),
              beforeThePause);
    EXPECT_EQ(stream.size(), beforeThePause.size() + 4 * 2) << "the four taps after the pause, none of the pause";
    play.trip.expectEveryCutRebuilds();
}

TEST_F(RoomPuzzlesTest, RotationStartStepsComeFromTheSeedAndAreTheSameInEveryBuild) {
    const auto wiring = [](PuzzleRoom& p) { p.actionRotationInteraction(p.board->tileCollection, 4, {}, {}, SEED); };
    auto first = room(wiring);
    // Turning a piece in the first room before the second is built shows that the start layout
    // depends on the seed alone and not on earlier play.
    tap(first->board->tile1);
    auto second = room(wiring);
    // The block's seed is added to the room's own seed. Each piece then takes one draw, in
    // collection order: a draw of 0.6 gives 0.6 * 4 = 2.4, cut to 2 steps, or 180 degrees.
    Xorshift generator(SEED + PuzzleRoom::SEED);
    for (const auto& tile : second->board->tileCollection) {
        const int expected = static_cast<int>(generator.generatePercent() * 4);
        EXPECT_EQ(steps(tile), expected) << tile->name();
        EXPECT_EQ(tile->rotation(), expected * 90) << tile->name();
    }
}

TEST_F(RoomPuzzlesTest, RotationTapsTurnOnPastAFullTurnAndTheLastUprightPieceSolves) {
    auto r = room([](PuzzleRoom& p) {
        for (const auto& tile : p.board->tileCollection) tile->setRotation(0);
        p.actionRotationInteraction(p.board->tileCollection, 4, {}, note(p, "solved"), SEED, false);
        // Replaces the seeded step counts with known ones. A piece is upright when its count
        // divides by 4: tile2 is already upright with 4, while 3 and 7 each need one more tap.
        p.board->tile1->data = 3;
        p.board->tile2->data = 4;
        p.board->tile3->data = 7;
    });
    tap(r->board->tile1);
    // The angle follows the running count without wrapping: 4 * 90 = 360 here, and 8 * 90 = 720
    // for tile3. Wrapping it to 0 would make an animated piece spin backwards on its last step.
    EXPECT_EQ(r->board->tile1->rotation(), 360);
    EXPECT_TRUE(r->calls.empty());
    tap(r->board->tile3);
    EXPECT_EQ(r->board->tile3->rotation(), 720);
    EXPECT_EQ(r->calls, (Lines{"solved"}));
    // A single trace in all: the first tap left tile3 turned and reported nothing.
    EXPECT_EQ(traces, (Lines{"solved = true"}));
    EXPECT_FALSE(r->board->tile2->mouseEnabled());
    // Solving locks the pieces, so this tap must leave the count at 4.
    tap(r->board->tile2);
    EXPECT_EQ(steps(r->board->tile2), 4);
}

TEST_F(RoomPuzzlesTest, RotationTurnsOverHalfASecondWhenAnimated) {
    auto r = room([](PuzzleRoom& p) { p.actionRotationInteraction(p.board->tileCollection, 6, {}, {}, SEED); });
    // Read after the wiring, so it includes the seeded start turn. With 6 steps to a circle one
    // tap adds 360 / 6 = 60 degrees, and the 600 ms below outlast the half-second turn.
    const double start = r->board->tile2->rotation();
    tap(r->board->tile2);
    EXPECT_EQ(r->board->tile2->rotation(), start);
    headless.advance(600);
    EXPECT_EQ(r->board->tile2->rotation(), start + 60);
}

TEST_F(RoomPuzzlesTest, RotationSolverEndsWhileItsPredicateRefusesAndSolvesWhenItHolds) {
    headless.host().facts.debuggerRunning = true;
    // Captured by reference, so the test can change the predicate's answer after the room is
    // wired.
    bool allowed = false;
    auto r = room([&allowed](PuzzleRoom& p) {
        p.actionRotationInteraction(p.board->tileCollection, 4, [&allowed] { return allowed; }, note(p, "solved"),
                                    SEED, false);
    });
    // While the predicate refuses, the solver must return without reporting success instead of
    // turning pieces for ever.
    secondaryClick(r->board->tile1);
    EXPECT_TRUE(r->calls.empty());
    allowed = true;
    for (const auto& tile : r->board->tileCollection) {
        if (steps(tile) % 4 == 0) tap(tile);  // no piece upright, so that the solver has work on each
    }
    secondaryClick(r->board->tile1);
    EXPECT_EQ(r->calls, (Lines{"solved"}));
}

TEST_F(RoomPuzzlesTest, RotationStartingAllUprightIsSolvedWhenOnePieceHasTurnedFullCircle) {
    // The first seed whose start layout leaves every piece upright.
    const size_t pieceCount = 3;
    // Three draws must all fall in the first quarter, a chance of 1 in 64 per seed, so the limit
    // leaves ample room. The assertion after the loop catches a generator that never gets there.
    constexpr int SEEDS = 10000;
    int seed = 0;
    for (; seed < SEEDS; ++seed) {
        Xorshift generator(seed + PuzzleRoom::SEED);
        size_t upright = 0;
        while (upright < pieceCount && static_cast<int>(generator.generatePercent() * 4) == 0) ++upright;
        if (upright == pieceCount) break;
    }
    ASSERT_LT(seed, SEEDS);
    auto r = room([seed](PuzzleRoom& p) {
        p.actionRotationInteraction(p.board->tileCollection, 4, {}, note(p, "solved"), seed, false);
    });
    // The search took one draw for each of three pieces; with another count the seed found would
    // not describe this layout.
    ASSERT_EQ(r->board->tileCollection.size(), pieceCount);
    for (const auto& tile : r->board->tileCollection) ASSERT_EQ(steps(tile), 0) << tile->name();
    // Wiring does not test for a solution, only a tap does. The count goes 1, 2, 3 without
    // success, and the fourth tap brings it to 4, which is upright again.
    for (int n = 1; n <= 3; ++n) {
        tap(r->board->tile2);
        EXPECT_TRUE(r->calls.empty()) << "tap " << n;
    }
    tap(r->board->tile2);
    EXPECT_EQ(r->board->tile2->rotation(), 360);
    EXPECT_EQ(r->calls, (Lines{"solved"}));
}

TEST_F(RoomPuzzlesTest, RotationSequenceTurnsToEachButtonsAngleAndTheLastPressesSolve) {
    auto r = room([](PuzzleRoom& p) {
        // The list names buttons by index, in the order in which they must be pressed last. With
        // four buttons, button i points to i * 90 degrees.
        p.actionRotationSequence(p.board->turnButtonCollection, p.board->pointer, {3, 1, 0, 2}, {}, note(p, "solved"));
    });
    const auto& buttons = r->board->turnButtonCollection;
    Lines angles;
    // These presses hold the right buttons in the wrong order: 2, 3, 1, 0. One more press of 2
    // makes the last four 3, 1, 0, 2, so earlier wrong presses need no reset.
    for (const int press : {2, 3, 1, 0}) {
        tap(buttons[press]);
        headless.advance(600);
        angles.push_back(std::to_string(static_cast<int>(r->board->pointer->rotation())));
    }
    EXPECT_EQ(angles, (Lines{"180", "270", "90", "0"}));
    EXPECT_TRUE(r->calls.empty());
    tap(buttons[2]);
    // Success is reported at the press itself, without waiting for the pointer to finish its turn.
    EXPECT_EQ(r->calls, (Lines{"solved"}));
    EXPECT_FALSE(buttons[0]->mouseEnabled());
    tap(buttons[3]);
    headless.advance(600);
    // The pointer completes the turn of the solving press, 2 * 90 = 180. The locked button 3 would
    // have sent it to 270.
    EXPECT_EQ(r->board->pointer->rotation(), 180);
}

TEST_F(RoomPuzzlesTest, SwapLayoutIsTheSeededShuffleOfTheHomeSlotsWithTheHitAreas) {
    Room::Sprites pieces;
    std::vector<platform::Point> homes;
    std::vector<platform::Point> hitAreaHomes;
    // The wiring runs inside room(), so it can fill these locals by reference. Positions have to
    // be read before the swap block moves the pieces.
    auto r = room([&](PuzzleRoom& p) {
        pieces = p.board->pieceCollection;
        for (const auto& piece : pieces) homes.push_back({piece->x(), piece->y()});
        for (const auto& piece : {p.board->piece1, p.board->piece2}) {
            hitAreaHomes.push_back({piece->hitArea()->x(), piece->hitArea()->y()});
        }
        p.actionSwapInteraction(pieces, p.board->marker, {}, {}, SEED);
    });
    Xorshift generator(SEED + PuzzleRoom::SEED);
    // order[j] is the piece that starts in slot j: if order[0] is 2, the third piece begins at the
    // first piece's home.
    const std::vector<int> order =
        Utility::shuffle(std::vector<int>{0, 1, 2, 3}, [&generator] { return generator.generatePercent(); });
    for (size_t j = 0; j < order.size(); ++j) {
        const auto& piece = pieces[order[j]];
        EXPECT_EQ(swapData(piece).current, static_cast<int>(j));
        EXPECT_EQ(piece->x(), homes[j].x) << piece->name();
        // Hit areas were noted for the first two pieces only, so both the piece and its slot must
        // be among those.
        if (order[j] < 2 && j < 2) {
            EXPECT_EQ(piece->hitArea()->x(), hitAreaHomes[j].x) << piece->name();
        }
    }
}

TEST_F(RoomPuzzlesTest, SwapSelectsDeselectsExchangesAndSolvesAtTheLastSwap) {
    auto r = room([](PuzzleRoom& p) {
        p.actionSwapInteraction(p.board->pieceCollection, p.board->marker, {}, note(p, "solved"), SEED);
    });
    const auto& pieces = r->board->pieceCollection;
    const auto& marker = r->board->marker;
    tap(pieces[0]);
    EXPECT_TRUE(marker->enabled());
    EXPECT_EQ(marker->x(), pieces[0]->x());
    // A second tap on the selected piece drops the selection and swaps nothing.
    tap(pieces[0]);
    EXPECT_FALSE(marker->enabled());

    escapes_test::GameplayMessages messages(*r);
    tap(pieces[2]);
    tap(pieces[1]);
    const Lines swapped = messages.take();
    // The message names the piece selected first and then the one it changes places with.
    EXPECT_NE(std::find(swapped.begin(), swapped.end(), "PuzzlesBoard.swap.piece3.piece2"), swapped.end());
    EXPECT_FALSE(marker->enabled());
    // Send pieces home one swap at a time, as the auto-solver does.
    int swaps = 0;
    while (r->calls.empty() && swaps < 10) {
        for (size_t a = 0; a < pieces.size() && r->calls.empty(); ++a) {
            // Looks for the piece whose home is the slot that piece a occupies; swapping the two
            // sends that one home. If pieces[0] sits in slot 2, the piece belonging in slot 2 is
            // tapped first, then pieces[0]. The lowest displaced piece always finds its partner
            // later in the list, so each pass makes progress, and four pieces need three swaps at
            // most.
            const auto later = std::find_if(pieces.begin() + static_cast<long>(a) + 1, pieces.end(), [&](const auto& b) {
                return swapData(b).correct == swapData(pieces[a]).current;
            });
            if (later == pieces.end()) continue;
            tap(*later);
            tap(pieces[a]);
            ++swaps;
        }
    }
    EXPECT_EQ(r->calls, (Lines{"solved"}));
    for (const auto& piece : pieces) EXPECT_EQ(swapData(piece).current, swapData(piece).correct);
    EXPECT_FALSE(pieces[3]->mouseEnabled());
}

TEST_F(RoomPuzzlesTest, SwapStartingWithEveryPieceHomeIsSolvedOnlyAtTheEndOfASwap) {
    // The first seed whose shuffle leaves both pieces home.
    constexpr int SEEDS = 100;
    int seed = 0;
    for (; seed < SEEDS; ++seed) {
        Xorshift generator(seed + PuzzleRoom::SEED);
        const auto order = Utility::shuffle(std::vector<int>{0, 1}, [&generator] { return generator.generatePercent(); });
        if (order == std::vector<int>{0, 1}) break;
    }
    ASSERT_LT(seed, SEEDS);
    auto r = room([seed](PuzzleRoom& p) {
        p.actionSwapInteraction({p.board->piece1, p.board->piece2}, p.board->marker, {}, note(p, "solved"), seed);
    });
    const auto& b = *r->board;
    EXPECT_EQ(swapData(b.piece1).current, 0);
    EXPECT_EQ(swapData(b.piece2).current, 1);
    tap(b.piece1);
    tap(b.piece2);
    // The start layout was already right but goes unnoticed, and this first swap takes both pieces
    // away from home. The swap back is what solves.
    EXPECT_TRUE(r->calls.empty());
    EXPECT_EQ(swapData(b.piece1).current, 1);
    tap(b.piece2);
    tap(b.piece1);
    EXPECT_EQ(r->calls, (Lines{"solved"}));
    EXPECT_FALSE(b.piece1->mouseEnabled());
}

TEST_F(RoomPuzzlesTest, RotationAndSwapPuzzlesRebuildFromEveryCut) {
    PuzzlePlay play(headless, [](PuzzleRoom& p) {
        p.actionRotationInteraction(p.board->tileCollection, 4, {}, note(p, "tiles"), SEED);
        p.actionRotationSequence(p.board->turnButtonCollection, p.board->pointer, {1, 2}, {}, note(p, "pointer"));
        // Twice the seed gives the swap block draws of its own, separate from those of the tiles.
        p.actionSwapInteraction(p.board->pieceCollection, p.board->marker, {}, note(p, "pieces"), 2 * SEED);
    }, Start::Board);
    const auto& b = *play.room->board;
    // Mixes the three puzzles in one stream: single and repeated turns, a press sequence, a piece
    // selected and dropped again, and two exchanges. Each intermediate state, such as a piece
    // still selected, becomes a cut that must rebuild.
    for (const auto& sprite : {b.tile1, b.tile2, b.tile2, b.tile3, b.turnButton3, b.turnButton2, b.turnButton3,
                               b.turnButton1, b.piece1, b.piece1, b.piece4, b.piece2, b.piece3, b.piece1}) {
        play.tapAndCheck(sprite);
    }
    play.trip.expectEveryCutRebuilds();
}

}  // namespace
