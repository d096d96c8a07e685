/*
 * Plays the workshop's puzzles by tapping sprites and moving the headless clock on. Each test
 * hands PuzzleRoom a wiring function that attaches one puzzle, then checks which sprites are
 * shown, where they lie and whether they still take the mouse. Completion is read from the room's
 * calls, where the action made by note leaves its text, so an empty list means not solved yet. The
 * last test wires several puzzles into one room and checks that its replay can be rebuilt from
 * every cut.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GameplayMessages.h"
#include "PuzzleRoom.h"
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

// Nine cells listed row by row in a grid three wide, with 0 marking the empty one. Index 4 is row
// 4 / 3 = 1, column 4 % 3 = 1, the centre.
const std::vector<int> CENTRE_EMPTY = {1, 2, 3, 4, 0, 5, 6, 7, 8};

class RoomPuzzlesMoreTest : public ::testing::Test {
protected:
    // The wiring has run by the time this returns, which lets the shuffle tests fill a local
    // Action by reference and call it afterwards. An error thrown by the wiring comes out of this
    // call too.
    PuzzleRoomPtr room(const PuzzleRoom::Wiring& wiring) {
        auto built = std::make_shared<PuzzleRoom>(wiring, Start::Workshop);
        headless.stage().addChild(built);
        return built;
    }

    // The 3 is the row length that decides which cells are neighbours. In these tests nine 3s as
    // the solution are met by the first move, while nine 1s leave the puzzle open after a move, so
    // tests about movement alone pass 1s.
    static void wireSliding(PuzzleRoom& p, std::vector<int> start, std::vector<int> solution) {
        p.actionSwapInteractionAdjecent(p.workshop->cellCollection, 3, std::move(start), std::move(solution),
                                        p.workshop->slideMarker, {}, note(p, "solved"));
    }

    // A null ok key changes when the entry is checked: without it the check comes as soon as the
    // last display position is filled, with it only when ok is tapped. Both modes are solved by 2
    // then 3.
    static void wireConsole(PuzzleRoom& p, bool withOk) {
        const auto& w = *p.workshop;
        p.actionConsoleInteraction(w.digitCollection, w.screenCollection_dCollection, withOk ? w.okKey : nullptr,
                                   w.cancelKey, w.backKey, w.failLight, w.successLight, {}, note(p, "solved"));
    }

    static void wirePile(PuzzleRoom& p) {
        const auto& w = *p.workshop;
        p.actionPile(w.partCollection, w.stack_layerCollection, w.heap, w.pileMarker, {}, note(p, "solved"));
    }

    // Goes through the display position by position, so the result reads as the typed entry: 2
    // then 1 gives screen1_d2, screen2_d1. An empty result means a cleared display.
    static Lines shownDigits(const PuzzleRoom& r) {
        Lines shown;
        for (const auto& position : r.workshop->screenCollection_dCollection) {
            for (const auto& sprite : position) {
                if (sprite->enabled()) shown.push_back(sprite->name());
            }
        }
        return shown;
    }

    // Lists the children in display order whether or not they are shown, so it tells how the
    // layers are stacked but not which are visible.
    static Lines stackOrder(const PuzzleRoom& r) {
        Lines order;
        for (const auto& child : r.workshop->stack->children()) order.push_back(child->name());
        return order;
    }

    platform::headless::HeadlessPlatform headless;
};

TEST_F(RoomPuzzlesMoreTest, ShuffleAppliesTheSameSeededPermutationAtEveryRun) {
    Room::Action shuffle;
    auto r = room([&shuffle](PuzzleRoom& p) { shuffle = p.actionShuffle(p.workshop->blockCollection, {}, 7); });
    const auto& blocks = r->workshop->blockCollection;
    // Repeats the room's own seeding, the action's seed plus the room's, so the expected order
    // comes from the same random sequence. A change in how the room seeds or draws has to be made
    // here as well.
    Xorshift generator(7 + PuzzleRoom::SEED);
    const std::vector<int> order =
        Utility::shuffle(std::vector<int>{0, 1, 2}, [&generator] { return generator.generatePercent(); });
    std::vector<double> before;
    for (const auto& block : blocks) before.push_back(block->x());
    for (int run = 0; run < 2; ++run) {
        shuffle();
        std::vector<double> after(blocks.size());
        // Entry j of the order says which block receives the place block j had. With order {2, 0,
        // 1} and places a, b, c, block 2 gets a, block 0 gets b and block 1 gets c.
        for (size_t j = 0; j < order.size(); ++j) after[order[j]] = before[j];
        for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i]->x(), after[i]) << "run " << run << " " << i;
        // The second run starts from where the first left the blocks, so the permutation adds up
        // rather than being applied to the original layout again.
        before = after;
    }
}

TEST_F(RoomPuzzlesMoreTest, ShuffleDoesNothingWhileItsPredicateRefuses) {
    Room::Action shuffle;
    auto r = room([&shuffle](PuzzleRoom& p) {
        shuffle = p.actionShuffle(p.workshop->blockCollection, [] { return false; }, 7);
    });
    shuffle();
    EXPECT_EQ(r->workshop->block2->x(), 130);
    // A refused shuffle must not leave any data on the block either, not just keep it in place.
    EXPECT_FALSE(r->workshop->block2->data.has_value());
}

// The empty position has to be the index of the 0 in start, since the test taps and measures the
// cell found there.
struct SlideCase {
    const char* name;
    std::vector<int> start;
    int tile;   // position of the selected tile
    int empty;  // position of the empty cell
    bool moves;
};

class SlidingMoveTest : public RoomPuzzlesMoreTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlidingMoveTest, OnlyANeighbourOfTheEmptyCellMovesIntoIt) {
    const SlideCase& c = GetParam();
    auto r = room([&c](PuzzleRoom& p) { wireSliding(p, c.start, std::vector<int>(9, 1)); });
    const auto& cells = r->workshop->cellCollection;
    const auto place = [](const InteractiveSpritePtr& cell) { return std::make_pair(cell->x(), cell->y()); };
    // Both places are noted before the taps because a move makes the two cells trade coordinates;
    // afterwards the cells themselves can no longer tell where they started.
    const auto tilePlace = place(cells[c.tile]);
    const auto emptyPlace = place(cells[c.empty]);
    tap(cells[c.tile]);
    tap(cells[c.empty]);
    // Lets the slide run to its end, since the places are compared exactly.
    headless.advance(600);
    EXPECT_EQ(place(cells[c.tile]) == emptyPlace, c.moves);
    EXPECT_EQ(place(cells[c.empty]) == tilePlace, c.moves);
}

// The last case guards against comparing indices alone: 2 and 3 differ by one, but 2 is row 0,
// column 2 and 3 is row 1, column 0. The corners touch the centre only diagonally.
INSTANTIATE_TEST_SUITE_P(
    Cells, SlidingMoveTest,
    ::testing::Values(SlideCase{"Above", CENTRE_EMPTY, 1, 4, true}, SlideCase{"Left", CENTRE_EMPTY, 3, 4, true},
                      SlideCase{"Right", CENTRE_EMPTY, 5, 4, true}, SlideCase{"Below", CENTRE_EMPTY, 7, 4, true},
                      SlideCase{"Corner", CENTRE_EMPTY, 0, 4, false}, SlideCase{"OtherCorner", CENTRE_EMPTY, 8, 4, false},
                      SlideCase{"EndOfTheLineAbove", {1, 2, 3, 0, 4, 5, 6, 7, 8}, 2, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomPuzzlesMoreTest, SlidingTileStaysSelectedAfterAMoveAndTheSelectionMovesWithoutHidingTheMarker) {
    auto r = room([](PuzzleRoom& p) { wireSliding(p, CENTRE_EMPTY, std::vector<int>(9, 1)); });
    const auto& w = *r->workshop;
    tap(w.cell2);
    // Recording starts after the first tap, so only the messages of the move itself are compared.
    escapes_test::GameplayMessages messages(*r);
    tap(w.cell5);
    EXPECT_EQ(messages.take(), (Lines{"PuzzlesWorkshop.cell5.used.emptyHanded", "PuzzlesWorkshop.swap.cell5.cell5"}));
    headless.advance(600);
    EXPECT_EQ(w.slideMarker->x(), 360);
    EXPECT_EQ(w.slideMarker->y(), 80);
    tap(w.cell2);  // deselects: the selection survived the move
    EXPECT_FALSE(w.slideMarker->enabled());
    // Neither cell is empty, so the second tap moves the selection instead of a tile, and the
    // marker goes along without being hidden.
    tap(w.cell4);
    tap(w.cell6);
    EXPECT_TRUE(w.slideMarker->enabled());
    EXPECT_EQ(w.slideMarker->x(), w.cell6->x());
    EXPECT_TRUE(r->calls.empty());
}

TEST_F(RoomPuzzlesMoreTest, SlidingSolutionOfAnyValueIsMetByTheFirstMove) {
    auto r = room([](PuzzleRoom& p) { wireSliding(p, CENTRE_EMPTY, std::vector<int>(9, 3)); });
    tap(r->workshop->cell4);
    EXPECT_TRUE(r->calls.empty());
    tap(r->workshop->cell5);
    // Checked without moving the clock: completion is reported by the tap itself, not at the end
    // of the slide. Hiding the marker and switching off the cells happen at once as well.
    EXPECT_EQ(r->calls, (Lines{"solved"}));
    EXPECT_FALSE(r->workshop->slideMarker->enabled());
    EXPECT_FALSE(r->workshop->cell1->mouseEnabled());
}

TEST_F(RoomPuzzlesMoreTest, KeypadWithoutOkChecksAtTheLastPositionAndRefusesKeysUntilTheWrongEntryHasCleared) {
    auto r = room([](PuzzleRoom& p) { wireConsole(p, false); });
    const auto& w = *r->workshop;
    tap(w.digit1);
    // Fills the second and last position, which triggers the check. The wrong digits stay visible
    // beside the fail light until they are cleared.
    tap(w.digit1);
    EXPECT_TRUE(w.failLight->enabled());
    EXPECT_EQ(shownDigits(*r), (Lines{"screen1_d1", "screen2_d1"}));
    // The key tapped during the lock must leave the replay bytes untouched, otherwise a replay
    // would contain an input that had no effect in play.
    const auto stream = r->replay().bytes();
    tap(w.digit2);
    EXPECT_EQ(r->replay().bytes(), stream);
    headless.advance(610);
    EXPECT_TRUE(shownDigits(*r).empty());
    EXPECT_FALSE(w.failLight->enabled());
    tap(w.digit2);
    tap(w.digit3);
    EXPECT_EQ(r->calls, (Lines{"solved"}));
    headless.advance(1000);
    EXPECT_TRUE(w.successLight->enabled());
    EXPECT_EQ(w.successLight->alpha(), 1);
    EXPECT_FALSE(w.digit1->mouseEnabled());
    EXPECT_FALSE(w.cancelKey->mouseEnabled());
    // Solving switches off the digits and cancel, but the backspace key keeps taking the mouse.
    EXPECT_TRUE(w.backKey->mouseEnabled());
}

TEST_F(RoomPuzzlesMoreTest, KeypadOkChecksWhatIsTypedAndCancelAndBackspaceTakeItBack) {
    auto r = room([](PuzzleRoom& p) { wireConsole(p, true); });
    const auto& w = *r->workshop;
    // Backspace on an empty display must do nothing and not upset the entry typed next.
    tap(w.backKey);
    tap(w.digit2);
    tap(w.digit1);
    tap(w.digit3);  // the display is full
    EXPECT_EQ(shownDigits(*r), (Lines{"screen1_d2", "screen2_d1"}));
    tap(w.backKey);
    EXPECT_EQ(shownDigits(*r), (Lines{"screen1_d2"}));
    // Ok checks a partial entry as well; a lone 2 is wrong. The wait after it lets the failed
    // entry clear before new keys are tapped.
    tap(w.okKey);
    EXPECT_TRUE(r->calls.empty());
    headless.advance(1000);
    tap(w.digit3);
    tap(w.cancelKey);
    EXPECT_TRUE(shownDigits(*r).empty());
    tap(w.digit2);
    tap(w.digit3);
    // The right code is already on the display, but with an ok key a full display does not trigger
    // the check.
    EXPECT_TRUE(r->calls.empty());
    tap(w.okKey);
    EXPECT_EQ(r->calls, (Lines{"solved"}));
}

TEST_F(RoomPuzzlesMoreTest, ConnectionsJoinSourceAndDestinationAndATapOnAConnectedPartUndoesIt) {
    auto r = room([](PuzzleRoom& p) {
        const auto& w = *p.workshop;
        p.actionConnectionInteraction(w.sourceCollection, w.targetCollection, w.wireCollection_tCollection,
                                      w.linkMarker, {}, note(p, "solved"));
    });
    const auto& w = *r->workshop;
    tap(w.source1);
    EXPECT_TRUE(w.linkMarker->enabled());
    EXPECT_EQ(w.linkMarker->x(), w.source1->x());
    tap(w.target1);
    EXPECT_TRUE(w.wire1_t1->enabled());
    EXPECT_FALSE(w.linkMarker->enabled());
    // The tapped part is already connected, so its wire is removed, and the tap does not also
    // select the part: the marker stays hidden.
    tap(w.target1);
    EXPECT_FALSE(w.wire1_t1->enabled());
    EXPECT_FALSE(w.linkMarker->enabled());
    tap(w.source1);
    tap(w.target2);
    tap(w.source2);
    tap(w.source1);  // two sources: both lose their connections, nothing is joined
    EXPECT_FALSE(w.wire1_t2->enabled());
    tap(w.source1);
    tap(w.target2);
    tap(w.target1);
    // This pair is joined from target to source, so either end may be tapped first. Source 1 with
    // target 2 and source 2 with target 1 is the arrangement that solves it.
    tap(w.source2);
    EXPECT_EQ(r->calls, (Lines{"solved"}));
    EXPECT_FALSE(w.target2->mouseEnabled());
}

TEST_F(RoomPuzzlesMoreTest, ExpansionShowsOnePieceATapAndTheLastHidesTheTarget) {
    auto r = room([](PuzzleRoom& p) {
        p.actionExpand(p.workshop->bag, p.workshop->bagPieceCollection, {}, note(p, "done"));
    });
    const auto& w = *r->workshop;
    tap(w.bag);
    tap(w.bag);
    EXPECT_TRUE(w.bagPiece2->enabled());
    EXPECT_FALSE(w.bagPiece3->enabled());
    EXPECT_TRUE(r->calls.empty());
    // The third tap shows the last of the three pieces, hides the bag and runs the completion
    // action, all at once.
    tap(w.bag);
    EXPECT_TRUE(w.bagPiece3->enabled());
    EXPECT_FALSE(w.bag->enabled());
    EXPECT_EQ(r->calls, (Lines{"done"}));
}

TEST_F(RoomPuzzlesMoreTest, SpotTheDifferenceCompletesOnceAtTheLastSpotAndRefusesListsOfTwoLengths) {
    auto r = room([](PuzzleRoom& p) {
        p.actionSpotDifference(p.workshop->spotCollection, p.workshop->foundCollection, {}, note(p, "done"));
    });
    tap(r->workshop->spot2);
    EXPECT_TRUE(r->workshop->found2->enabled());
    EXPECT_TRUE(r->calls.empty());
    tap(r->workshop->spot1);
    // Tapping a spot already found must not run the completion action a second time.
    tap(r->workshop->spot1);
    EXPECT_EQ(r->calls, (Lines{"done"}));
    try {
        // Two spots against one marker: the lists are paired by index, so the wiring throws and no
        // room is returned.
        room([](PuzzleRoom& p) { p.actionSpotDifference(p.workshop->spotCollection, {p.workshop->found1}); });
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "spots.length != markers.length");
    }
}

TEST_F(RoomPuzzlesMoreTest, ExchangeLaysTheHeldItemDownGivesItBackAndSolvesWhenEverySpotIsRight) {
    auto r = room([](PuzzleRoom& p) {
        const auto& w = *p.workshop;
        // The order of the items gives the order of the pictures on each shelf: the key is i1 and
        // the hammer i2.
        p.actionExchangePuzzle(w.shelfCollection, w.shelfCollection_iCollection, {p.items->key, p.items->hammer},
                               note(p, "solved"));
    });
    const auto& w = *r->workshop;
    const auto& inventory = *r->inventory();
    tap(w.shelf1);  // empty-handed on an empty spot: nothing
    tap(r->items->key);
    tap(w.shelf1);
    EXPECT_TRUE(w.shelf1_i1->enabled());
    EXPECT_FALSE(inventory.hasItem(r->items->key));
    tap(r->items->hammer);
    tap(w.shelf1);  // occupied: the key comes back, the hammer stays held
    EXPECT_FALSE(w.shelf1_i1->enabled());
    EXPECT_TRUE(inventory.hasItem(r->items->key));
    EXPECT_EQ(inventory.selectedItem(), r->items->hammer);
    // The previous tap only cleared the shelf, so a second one is needed to lay the hammer down.
    tap(w.shelf1);
    headless.advance(1000);
    tap(r->items->key);
    tap(w.shelf2);
    // Hammer on the first shelf and key on the second is the right arrangement. The next tap shows
    // that a solved shelf no longer gives its item back.
    EXPECT_EQ(r->calls, (Lines{"solved"}));
    tap(w.shelf2);
    EXPECT_TRUE(w.shelf2_i1->enabled());
}

TEST_F(RoomPuzzlesMoreTest, PileFilledInTheWrongOrderIsNotSolvedAndEmptiesTopFirst) {
    auto r = room(wirePile);
    const auto& w = *r->workshop;
    for (const auto& part : {w.part1, w.part2, w.part3}) {
        tap(part);
        tap(w.heap);
    }
    EXPECT_EQ(stackOrder(*r), (Lines{"stack_layer1", "stack_layer2", "stack_layer3"}));
    EXPECT_TRUE(r->calls.empty());
    Lines back;
    for (int n = 0; n < 3; ++n) {
        tap(w.heap);
        for (const auto& part : w.partCollection) {
            // A returned part stays shown in later rounds, so the search keeps it from being
            // listed twice and the list records the order of return.
            if (part->enabled() && std::find(back.begin(), back.end(), part->name()) == back.end()) {
                back.push_back(part->name());
            }
        }
    }
    EXPECT_EQ(back, (Lines{"part3", "part2", "part1"}));
    tap(w.heap);  // an empty pile gives nothing
    EXPECT_FALSE(w.stack_layer1->enabled());
}

TEST_F(RoomPuzzlesMoreTest, PileStackedLastPartFirstIsSolved) {
    auto r = room(wirePile);
    const auto& w = *r->workshop;
    tap(w.part2);
    EXPECT_TRUE(w.pileMarker->enabled());
    // The marker is centred on the part horizontally rather than placed at its left edge.
    EXPECT_EQ(w.pileMarker->x(), w.part2->x() + w.part2->width() / 2);
    tap(w.part2);
    EXPECT_FALSE(w.pileMarker->enabled());
    // Part 3 goes in first and part 1 last, the reverse of the wrong order above. The layers
    // follow the order of stacking, and solving switches the heap off.
    for (const auto& part : {w.part3, w.part2, w.part1}) {
        tap(part);
        tap(w.heap);
    }
    EXPECT_EQ(stackOrder(*r), (Lines{"stack_layer3", "stack_layer2", "stack_layer1"}));
    EXPECT_EQ(r->calls, (Lines{"solved"}));
    EXPECT_FALSE(w.heap->mouseEnabled());
}

TEST_F(RoomPuzzlesMoreTest, FurtherPuzzlesRebuildFromEveryCutAlsoWithAKeyTappedWhileTheKeypadIsLocked) {
    PuzzlePlay play(headless, [](PuzzleRoom& p) {
        const auto& w = *p.workshop;
        // The shuffle hangs on a tap of the bag so that it runs as part of the play; the two taps
        // below apply it twice.
        p.actionUse(w.bag, p.actionShuffle(w.blockCollection, {}, 3));
        wireSliding(p, CENTRE_EMPTY, std::vector<int>(9, 3));
        wireConsole(p, false);
        p.actionConnectionInteraction(w.sourceCollection, w.targetCollection, w.wireCollection_tCollection,
                                      w.linkMarker, {}, note(p, "wires"));
        p.actionSpotDifference(w.spotCollection, w.foundCollection, {}, note(p, "spots"));
        p.actionExchangePuzzle(w.shelfCollection, w.shelfCollection_iCollection, {p.items->key, p.items->hammer},
                               note(p, "shelves"));
        wirePile(p);
    }, Start::Workshop);
    const auto& w = *play.room->workshop;
    const auto& items = *play.room->items;
    play.tapAndCheck(w.bag);
    play.tapAndCheck(w.bag);
    for (const auto& sprite : {w.cell2, w.cell5}) play.tapAndCheck(sprite);
    // These two are tapped without a check in between, so that the next key still falls within the
    // time the wrong entry takes to clear.
    tap(w.digit1);
    tap(w.digit3);
    play.tapAndCheck(w.digit2);  // while the wrong entry clears: not in the stream
    for (const auto& sprite : {w.digit2, w.digit3, w.source1, w.target2, w.source2, w.target1, w.spot1, w.spot2}) {
        play.tapAndCheck(sprite);
    }
    for (const auto& sprite : {items.hammer, w.shelf1, items.key, w.shelf2}) play.tapAndCheck(sprite);
    // The second tap on the heap takes part 1 back, so the recorded play includes an undo before
    // the right order 3, 2, 1.
    for (const auto& sprite : {w.part1, w.heap, w.heap, w.part3, w.heap, w.part2, w.heap, w.part1, w.heap}) {
        play.tapAndCheck(sprite);
    }
    // The three plain entries come from the sliding tiles, the keypad and the pile, in the order
    // they were played.
    EXPECT_EQ(play.room->calls, (Lines{"solved", "solved", "wires", "spots", "shelves", "solved"}));
    // Comes last so that the cuts cover the whole play, with the puzzles both unfinished and
    // solved.
    play.trip.expectEveryCutRebuilds();
}

}  // namespace
