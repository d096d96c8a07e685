// The puzzles of Room whose pieces change places: the swap and sliding puzzles and the shuffle.

#include <algorithm>
#include <any>
#include <cstdlib>
#include <cstdlib>
#include <utility>

#include "escapes/PuzzleSupport.h"
#include "escapes/Room.h"
#include "escapes/objects/SwapPieceData.h"
#include "util/Duration.h"
#include "util/Transition.h"
#include "util/Utility.h"
#include "util/Xorshift.h"

namespace {

// Builds a swap puzzle, a shuffle action and a sliding puzzle. Swap pieces carry a SwapPieceData:
// their list keeps its order, and current names the slot a piece sits on. Sliding tiles carry an
// int, and there the list itself is rearranged, so a tile's index is its cell. In both puzzles a
// first tap selects a piece and shows the marker, a later one acts on the selection, and solving
// hides the marker, switches the pieces off and runs onComplete.
struct SwapState {
    Room::Sprites elements;
    InteractiveSpritePtr marker;
    InteractiveSpritePtr selected;
    bool solved = false;
};

// A reference into piece.data, so writing through it changes the piece; std::any_cast throws if no
// SwapPieceData is stored yet.
SwapPieceData& swapData(InteractiveSprite& piece) { return std::any_cast<SwapPieceData&>(piece.data); }

// The blocks' state: the room keeps it, the handlers on the sprites use it
// by pointer, so that no sprite's handler keeps a sprite alive.
struct ShuffleState {
    Room::Sprites elements;
};

struct SlidingState {
    Room::Sprites elements;  // rearranged as tiles move: a position is a cell
    // Indexed by cell and compared with the value of the tile that now sits there.
    std::vector<int> solutionTable;
    InteractiveSpritePtr marker;
    InteractiveSpritePtr selected;
    bool solved = false;
};

int value(const InteractiveSprite& cell) { return std::any_cast<int>(cell.data); }

// Places a swap piece at once on the slot of its data's current value:
// that slot's recorded position, and its hit area on the slot's hit area.
void placeSwapPiece(const InteractiveSpritePtr& piece, const Room::Sprites& elements) {
    // The slot is found through the element that started there: with current 2, the piece takes
    // the place recorded by elements[2], wherever that element is now.
    const SwapPieceData& slot = swapData(*elements[swapData(*piece).current]);
    piece->setX(slot.originalX);
    piece->setY(slot.originalY);
    const auto hitArea = piece->hitArea();
    if (hitArea && slot.originalHitArea) {
        hitArea->setX(slot.originalHitArea->x);
        hitArea->setY(slot.originalHitArea->y);
    }
}

}  // namespace

void Room::actionSwapInteraction(const Sprites& elements, const InteractiveSpritePtr& marker, Predicate predicate,
                                 Action onComplete, int seed) {
    auto state = keepBlockState<SwapState>();
    state->elements = elements;
    state->marker = marker;
    SwapState* puzzle = state.get();
    const auto tap = [this, puzzle, onComplete](size_t i) {
        const InteractiveSpritePtr& piece = puzzle->elements[i];
        if (puzzle->solved) return;
        if (puzzle->selected == piece) {
            puzzle->selected = nullptr;
            changeEnabledState(puzzle->marker, false);
            return;
        }
        if (!puzzle->selected) {
            puzzle->selected = piece;
            PuzzleSupport::placeMarkerOn(puzzle->marker, *piece);
            changeEnabledState(puzzle->marker, true);
            return;
        }
        const InteractiveSpritePtr first = puzzle->selected;
        // The slots are exchanged before either sprite is placed, since placeSwapPiece reads
        // current: pieces on 2 and 0 become 0 and 2, then each moves there.
        std::swap(swapData(*first).current, swapData(*piece).current);
        placeSwapPiece(first, puzzle->elements);
        placeSwapPiece(piece, puzzle->elements);
        dispatchGameplayMessage(first->documentName + ".swap." + first->name() + "." + piece->name());
        puzzle->selected = nullptr;
        changeEnabledState(puzzle->marker, false);
        const auto& all = puzzle->elements;
        const bool allHome = std::all_of(all.begin(), all.end(), [](const auto& p) {
            return swapData(*p).current == swapData(*p).correct;
        });
        if (puzzle->solved || !allHome) return;
        puzzle->solved = true;
        for (const auto& p : all) switchOffForTouch(p);
        Utility::execute(onComplete);
    };
    for (size_t i = 0; i < elements.size(); ++i) {
        const InteractiveSpritePtr& piece = elements[i];
        SwapPieceData data;
        // A piece's home is the slot it has at setup, so the layout handed in is the solved one.
        data.correct = static_cast<int>(i);
        data.current = static_cast<int>(i);
        // These places must be recorded for all pieces before the shuffle below moves the first
        // one, because a slot is later looked up by them.
        data.originalX = piece->x();
        data.originalY = piece->y();
        if (const auto hitArea = piece->hitArea()) data.originalHitArea = platform::Point{hitArea->x(), hitArea->y()};
        piece->data = data;
        actionUse(piece, [tap, i] { tap(i); },
                  [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); });
    }
    // The sequence follows from the sum of the two seeds, so the same sum shuffles the same list
    // in the same way.
    Xorshift generator(seed + roomSeed());
    const Sprites shuffled = Utility::shuffle(elements, [&generator] { return generator.generatePercent(); });
    for (size_t j = 0; j < shuffled.size(); ++j) {
        // Place j of the shuffled list means slot j: if A, B, C become C, A, B, then C stands on
        // A's place, A on B's and B on C's. placeSwapPiece gets the unshuffled list, as that one
        // defines the slots.
        swapData(*shuffled[j]).current = static_cast<int>(j);
        placeSwapPiece(shuffled[j], elements);
    }
    const auto solve = [puzzle] {
        if (puzzle->selected) dispatchTap(puzzle->selected);
        const auto& all = puzzle->elements;
        for (size_t a = 0; a < all.size(); ++a) {
            const int slot = swapData(*all[a]).current;
            const auto later = std::find_if(all.begin() + static_cast<std::ptrdiff_t>(a) + 1, all.end(),
                                            [slot](const auto& b) { return swapData(*b).correct == slot; });
            if (later == all.end()) continue;
            dispatchTap(*later);
            dispatchTap(all[a]);
        }
    };
    for (const auto& piece : elements) debugTrigger(piece, solve);
}

Room::Action Room::actionShuffle(const Sprites& elements, Predicate predicate, int seed) {
    auto state = keepBlockState<ShuffleState>();
    state->elements = elements;
    // Held weakly: once the room has let go of the state, the action does nothing.
    std::weak_ptr<ShuffleState> weakShuffle = state;
    return [this, weakShuffle, predicate, seed] {
        auto shuffle = weakShuffle.lock();
        if (!shuffle || !evaluatePredicate(predicate)) return;
        const Sprites& pieces = shuffle->elements;
        // Each run records the places the pieces have now, all of them before the first move, so a
        // second run starts from the layout the first one left.
        for (size_t i = 0; i < pieces.size(); ++i) {
            SwapPieceData data;
            data.current = static_cast<int>(i);
            data.originalX = pieces[i]->x();
            data.originalY = pieces[i]->y();
            if (const auto hitArea = pieces[i]->hitArea()) {
                data.originalHitArea = platform::Point{hitArea->x(), hitArea->y()};
            }
            pieces[i]->data = data;
        }
        Xorshift generator(seed + roomSeed());
        const Sprites shuffled = Utility::shuffle(pieces, [&generator] { return generator.generatePercent(); });
        for (size_t j = 0; j < shuffled.size(); ++j) {
            std::any_cast<SwapPieceData&>(shuffled[j]->data).current = static_cast<int>(j);
            placeSwapPiece(shuffled[j], pieces);
        }
    };
}

// elements lists the cells row by row, lineElementCount to a row, which must not be zero. Both
// tables need an entry for each element. A value of 0 marks the empty cell, which can be moved
// into but not selected. The start layout comes from startTable, and from then on the value
// travels with its sprite.
void Room::actionSwapInteractionAdjecent(const Sprites& elements, int lineElementCount, std::vector<int> startTable,
                                         std::vector<int> solutionTable, const InteractiveSpritePtr& marker,
                                         Predicate predicate, Action onComplete) {
    auto state = keepBlockState<SlidingState>();
    state->elements = elements;
    state->solutionTable = std::move(solutionTable);
    state->marker = marker;
    SlidingState* puzzle = state.get();
    const auto check = [this, puzzle, onComplete] {
        if (puzzle->solved) return;
        for (size_t i = 0; i < puzzle->elements.size(); ++i) {
            const int wanted = puzzle->solutionTable[i];
            // A 3 in the solution table accepts whatever the cell holds: with {1, 3, 0} just the
            // first and the last cell are compared.
            if (wanted != 3 && value(*puzzle->elements[i]) != wanted) return;
        }
        changeEnabledState(puzzle->marker, false);
        puzzle->solved = true;
        for (const auto& cell : puzzle->elements) switchOffForTouch(cell);
        Utility::execute(onComplete);
    };
    const auto select = [puzzle](const InteractiveSpritePtr& tile) {
        // A marker still gliding after a move would otherwise carry on to its old goal after being
        // placed here.
        Transition::stop(puzzle->marker);
        puzzle->selected = tile;
        PuzzleSupport::placeMarkerOn(puzzle->marker, *tile);
    };
    // The selected tile trades places with the empty cell beside it and stays selected.
    const auto move = [this, puzzle, check](const InteractiveSpritePtr& empty) {
        const InteractiveSpritePtr tile = puzzle->selected;
        auto& cells = puzzle->elements;
        // The cells trade places in the list at once, ahead of the animation, so check and the
        // next tap see the new layout.
        std::iter_swap(cells.begin() + PuzzleSupport::positionIn(cells, tile), cells.begin() + PuzzleSupport::positionIn(cells, empty));
        Transition::stop(tile);
        Transition::stop(empty);
        const platform::Point tilePlace{tile->x(), tile->y()};
        const platform::Point emptyPlace{empty->x(), empty->y()};
        Transition::to(tile, Duration::puzzleSwap(), {{"x", emptyPlace.x}, {"y", emptyPlace.y}});
        Transition::to(empty, Duration::puzzleSwap(), {{"x", tilePlace.x}, {"y", tilePlace.y}});
        const auto tileHitArea = tile->hitArea();
        const auto emptyHitArea = empty->hitArea();
        if (tileHitArea && emptyHitArea) {
            const platform::Point tileArea{tileHitArea->x(), tileHitArea->y()};
            tileHitArea->setX(emptyHitArea->x());
            tileHitArea->setY(emptyHitArea->y());
            emptyHitArea->setX(tileArea.x);
            emptyHitArea->setY(tileArea.y);
        }
        Transition::stop(puzzle->marker);
        // The marker heads for where the tile will be, as the tile's own movement has just begun.
        // emptyPlace is in the coordinates of the tile's parent and the marker may have another
        // parent, hence the way through global coordinates.
        const platform::Point global = tile->parent() ? tile->parent()->localToGlobal(emptyPlace) : emptyPlace;
        const platform::Point markerPlace = PuzzleSupport::toParentOf(*puzzle->marker, global);
        Transition::to(puzzle->marker, Duration::puzzleSwap(), {{"x", markerPlace.x}, {"y", markerPlace.y}});
        dispatchGameplayMessage(empty->documentName + ".swap." + empty->name() + "." + empty->name());
        check();
    };
    const auto tap = [this, puzzle, lineElementCount, select, move](const InteractiveSpritePtr& cell) {
        if (puzzle->solved) return;
        if (puzzle->selected == cell) {
            puzzle->selected = nullptr;
            changeEnabledState(puzzle->marker, false);
            return;
        }
        if (!puzzle->selected) {
            if (value(*cell) == 0) return;
            select(cell);
            changeEnabledState(puzzle->marker, true);
            return;
        }
        const int p = PuzzleSupport::positionIn(puzzle->elements, cell);
        const int s = PuzzleSupport::positionIn(puzzle->elements, puzzle->selected);
        // Columns plus rows. In lines of 3, cells 4 and 5 give 1 + 0 and touch, while cells 2 and
        // 3 give 2 + 1 and do not, although they follow each other in the list.
        const int distance = std::abs(p % lineElementCount - s % lineElementCount) +
                             std::abs(p / lineElementCount - s / lineElementCount);
        // An empty cell further away is ignored and the selection kept; another tile takes the
        // selection over, with the marker already showing.
        if (value(*cell) == 0 && distance == 1) {
            move(cell);
        } else if (value(*cell) != 0) {
            select(cell);
        }
    };
    for (size_t i = 0; i < elements.size(); ++i) {
        elements[i]->data = startTable[i];
        actionUse(elements[i], tap, [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); });
    }
}
