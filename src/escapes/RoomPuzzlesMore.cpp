/*
 * Builds further puzzles of a room: a seeded shuffle, sliding tiles, a key console, connecting
 * lines, a picture expanding piece by piece, spots to find, items exchanged with the inventory,
 * and a pile stacked in order. Each method stores a state with the room and, but for
 * actionShuffle, wires taps that work on this state through a plain pointer; callbacks that run
 * later hold it weakly. Where a state has a solved flag, the gate tests it before the caller's
 * predicate, which may use up an item. Completion is judged within the tap, from flags and
 * positions, not from finished animations.
 */
#include <algorithm>
#include <any>
#include <cstdlib>
#include <utility>

#include "escapes/Inventory.h"
#include "escapes/Room.h"
#include "escapes/objects/SwapPieceData.h"
#include "platform/Trace.h"
#include "util/Assert.h"
#include "util/Duration.h"
#include "util/Transition.h"
#include "util/Utility.h"
#include "util/Xorshift.h"

namespace {

// The blocks' state: the room keeps it, the handlers on the sprites use it
// by pointer, so that no sprite's handler keeps a sprite alive.
struct ShuffleState {
    Room::Sprites elements;
};

// The data of each tile holds its value as an int; 0 marks the empty cell.
struct SlidingState {
    Room::Sprites elements;  // rearranged as tiles move: a position is a cell
    std::vector<int> solutionTable;
    InteractiveSpritePtr marker;
    InteractiveSpritePtr selected;
    bool solved = false;
};

struct ConsoleState {
    Room::Sprites buttons;
    std::vector<Room::Sprites> display;
    InteractiveSpritePtr ok;
    InteractiveSpritePtr cancel;
    InteractiveSpritePtr failIndicator;
    InteractiveSpritePtr successIndicator;
    // The next display position to fill; equal to display.size() when the entry is full.
    size_t consolePointer = 0;
    // Counts pending clears and blinks. A wrong entry can start both, so a plain flag would let
    // the keys back in too early.
    int locked = 0;
    bool solved = false;
};

struct ConnectionState {
    Room::Sprites sources;
    Room::Sprites destinations;
    // connections[s][d] is the line between source s and destination d.
    std::vector<Room::Sprites> connections;
    InteractiveSpritePtr marker;
    InteractiveSpritePtr selected;
    bool solved = false;
};

struct ExpandState {
    InteractiveSpritePtr target;
    Room::Sprites pieces;
    size_t index = 0;
};

struct SpotState {
    Room::Sprites spots;
};

struct ExchangeState {
    // individualElements[i][k] is item k as it lies at spot i; itemCollection[k] is the same item
    // for the inventory.
    std::vector<Room::Sprites> individualElements;
    Room::Sprites itemCollection;
    bool solved = false;
};

struct PileState {
    // surroundingParts[k] and partsOnPile[k] stand for the same part, beside the pile and on it.
    // Neither list is reordered; the stacking order is the child order in the pile's container.
    Room::Sprites surroundingParts;
    Room::Sprites partsOnPile;
    InteractiveSpritePtr pileArea;
    InteractiveSpritePtr marker;
    InteractiveSpritePtr selected;
    // Child position of the top part laid, -1 for an empty pile. Children 0 up to this one are
    // shown, the parts above it are hidden.
    int lastVisibleIndex = -1;
    bool solved = false;

    // Needs at least one part, already placed in a container whose children 0 to n - 1 are the
    // parts.
    platform::DisplayObjectContainer& pile() const { return *partsOnPile[0]->parent(); }
    // The first part of the list on top, the last at the bottom.
    bool stackRight() const {
        const int n = static_cast<int>(partsOnPile.size());
        for (int k = 0; k < n; ++k) {
            if (pile().getChildIndex(partsOnPile[k].get()) != n - 1 - k) return false;
        }
        return true;
    }
    // Puts the part at the child position; it changes places with the child there.
    void moveTo(const InteractiveSpritePtr& part, int position) const {
        const int from = pile().getChildIndex(part.get());
        if (from == position) return;
        // Must be read before the first move shifts the children. Moving D to 1 in A B C D gives A
        // D B C, and putting B at 3 then gives A D C B: only B and D have changed places.
        const platform::DisplayObjectPtr standing = pile().getChildAt(position);
        pile().setChildIndex(part.get(), position);
        pile().setChildIndex(standing.get(), from);
    }
};

int value(const InteractiveSprite& cell) { return std::any_cast<int>(cell.data); }

// Gives -1 for a sprite that isn't in the list. Several callers use the result as an index at
// once, so they must know that the sprite is there.
int positionIn(const Room::Sprites& list, const InteractiveSpritePtr& sprite) {
    const auto found = std::find(list.begin(), list.end(), sprite);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Every sprite is shown exactly when its correct flag is set.
bool showsCorrectly(const std::vector<Room::Sprites>& rows) {
    for (const auto& row : rows) {
        for (const auto& sprite : row) {
            // Hidden sprites count too: one shown too many fails just like one missing.
            if (sprite->enabled() != sprite->isCorrect) return false;
        }
    }
    return true;
}

platform::Point toParentOf(const platform::DisplayObject& object, platform::Point global) {
    const auto* parent = object.parent();
    return parent ? parent->globalToLocal(global) : global;
}

const platform::DisplayObject& hitAreaOr(const InteractiveSprite& sprite) {
    const auto hitArea = sprite.hitArea();
    return hitArea ? static_cast<const platform::DisplayObject&>(*hitArea) : sprite;
}

// The light's own animated change (no gameplay message), then its alpha.
void light(const InteractiveSpritePtr& indicator, bool enabled, double alpha) {
    indicator->setEnabled(enabled);
    indicator->setAlpha(alpha);
}

}  // namespace

// The places are read when the returned action runs, not now, so a repeat starts from wherever the
// pieces lie then. The action holds its state weakly and does nothing once that is gone or while
// the predicate refuses.
Room::Action Room::actionShuffle(const Sprites& elements, Predicate predicate, int seed) {
    auto state = keepBlockState<ShuffleState>();
    state->elements = elements;
    std::weak_ptr<ShuffleState> weakShuffle = state;
    return [this, weakShuffle, predicate, seed] {
        auto shuffle = weakShuffle.lock();
        if (!shuffle || !evaluatePredicate(predicate)) return;
        const Sprites& pieces = shuffle->elements;
        for (size_t i = 0; i < pieces.size(); ++i) {
            // All slots must be recorded before the first piece is placed, since placeSwapPiece
            // takes its coordinates from the piece at the slot's index.
            SwapPieceData data;
            data.current = static_cast<int>(i);
            data.originalX = pieces[i]->x();
            data.originalY = pieces[i]->y();
            if (const auto hitArea = pieces[i]->hitArea()) {
                data.originalHitArea = platform::Point{hitArea->x(), hitArea->y()};
            }
            pieces[i]->data = data;
        }
        Xorshift generator(seed + _roomSeed);
        const Sprites shuffled = Utility::shuffle(pieces, [&generator] { return generator.generatePercent(); });
        for (size_t j = 0; j < shuffled.size(); ++j) {
            std::any_cast<SwapPieceData&>(shuffled[j]->data).current = static_cast<int>(j);
            placeSwapPiece(shuffled[j], pieces);
        }
    };
}

// A tap selects a tile whose value isn't 0; a tap on the empty cell beside it moves it there. An
// index in elements is a cell, counted row by row with lineElementCount to a row, and a tile takes
// its value along in data when its index changes. startTable and solutionTable need an entry for
// every cell.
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
            // A wanted 3 fits whatever lies in the cell; other numbers must match exactly.
            if (wanted != 3 && value(*puzzle->elements[i]) != wanted) return;
        }
        changeEnabledState(puzzle->marker, false);
        puzzle->solved = true;
        for (const auto& cell : puzzle->elements) switchOffForTouch(cell);
        Utility::execute(onComplete);
    };
    const auto select = [puzzle](const InteractiveSpritePtr& tile) {
        Transition::stop(puzzle->marker);
        puzzle->selected = tile;
        placeMarkerOn(puzzle->marker, *tile);
    };
    // The selected tile trades places with the empty cell beside it and stays selected.
    const auto move = [this, puzzle, check](const InteractiveSpritePtr& empty) {
        const InteractiveSpritePtr tile = puzzle->selected;
        auto& cells = puzzle->elements;
        // The list changes at once, ahead of the tweens, so check and the next tap already see the
        // new layout.
        std::iter_swap(cells.begin() + positionIn(cells, tile), cells.begin() + positionIn(cells, empty));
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
        // The tile is only starting to move, so the marker's goal comes from the empty cell's
        // place, not from the tile's present one.
        const platform::Point global = tile->parent() ? tile->parent()->localToGlobal(emptyPlace) : emptyPlace;
        const platform::Point markerPlace = toParentOf(*puzzle->marker, global);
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
        const int p = positionIn(puzzle->elements, cell);
        const int s = positionIn(puzzle->elements, puzzle->selected);
        // Counts steps across plus steps down; 1 means neighbours. With 3 to a row, cells 4 and 7
        // give 0 + 1, but cells 5 and 6 give 2 + 1, so the end of one row doesn't touch the start
        // of the next.
        const int distance = std::abs(p % lineElementCount - s % lineElementCount) +
                             std::abs(p / lineElementCount - s / lineElementCount);
        if (value(*cell) == 0 && distance == 1) {
            move(cell);
        } else if (value(*cell) != 0) {
            select(cell);
        }
    };
    for (size_t i = 0; i < elements.size(); ++i) {
        elements[i]->data = startTable[i];
        // The handler gets the sprite and looks its cell up, as an index fixed here would be out
        // of date after a move.
        actionUse(elements[i], tap, [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); });
    }
}

// Each key shows its own sprite at the current display position and steps on: display[p][k] is key
// k at position p. The entry is right when the sprites shown are exactly those flagged correct.
// With an ok key the check waits for it; without one it runs as the last position fills.
void Room::actionConsoleInteraction(const Sprites& buttons, const std::vector<Sprites>& display,
                                    const InteractiveSpritePtr& ok, const InteractiveSpritePtr& cancel,
                                    const InteractiveSpritePtr& backspace, const InteractiveSpritePtr& failIndicator,
                                    const InteractiveSpritePtr& successIndicator, Predicate predicate,
                                    Action onComplete) {
    auto state = keepBlockState<ConsoleState>();
    state->buttons = buttons;
    state->display = display;
    state->ok = ok;
    state->cancel = cancel;
    state->failIndicator = failIndicator;
    state->successIndicator = successIndicator;
    ConsoleState* console = state.get();
    std::weak_ptr<ConsoleState> weakConsole = state;
    const auto clear = [this, console, weakConsole](double pause) {
        // The pointer goes back at once, but the sprites go off after the pause. The lock keeps
        // the keys out meanwhile, or the late clear would wipe a new entry.
        console->consolePointer = 0;
        ++console->locked;
        Transition::delay(pause, [this, weakConsole] {
            auto pending = weakConsole.lock();
            if (!pending || wasDisposed()) return;
            --pending->locked;
            for (const auto& position : pending->display) {
                for (const auto& sprite : position) changeEnabledState(sprite, false);
            }
        });
    };
    const auto blinkFail = [console, weakConsole] {
        light(console->failIndicator, true, 0);
        ++console->locked;
        Transition::blink(console->failIndicator, Duration::consoleBlink(), {{"alpha", 1.0}}, 1, [weakConsole] {
            auto pending = weakConsole.lock();
            if (!pending) return;
            pending->failIndicator->setEnabled(false);
            --pending->locked;
        });
    };
    const auto lightSuccess = [console, weakConsole] {
        light(console->successIndicator, true, 0);
        Transition::blink(console->successIndicator, Duration::consoleBlink(), {{"alpha", 1.0}}, 1, [weakConsole] {
            // The success light stays on at full alpha after its blink, while the fail light is
            // switched off.
            if (auto lit = weakConsole.lock()) light(lit->successIndicator, true, 1);
        });
    };
    const auto check = [console, onComplete, clear, blinkFail, lightSuccess] {
        if (console->solved) return;
        if (!showsCorrectly(console->display)) {
            // The wrong entry stays visible for two blink durations. With a fail light, locked
            // rises to 2 here, and each of the two callbacks takes one off.
            clear(2 * Duration::consoleBlink());
            if (console->failIndicator) blinkFail();
            return;
        }
        console->solved = true;
        for (const auto& key : console->buttons) switchOffForTouch(key);
        if (console->ok) switchOffForTouch(console->ok);
        if (console->cancel) switchOffForTouch(console->cancel);
        Utility::execute(onComplete);
        if (console->successIndicator) lightSuccess();
    };
    // While a wrong entry's blink or clear is pending the keys refuse, and the
    // tap leaves the stream: in playback both end within the wrong entry's tap.
    // The pause is asked before the caller's predicate, which may use an item up.
    const auto ready = [this, console, predicate] {
        if (console->solved) return false;
        if (console->locked > 0) {
            retractLastTap();
            return false;
        }
        return evaluatePredicate(predicate);
    };
    const auto notImplemented = [] { platform::trace("debug solve console puzzle not implemented yet."); };
    const auto wire = [this, ready, notImplemented](const InteractiveSpritePtr& key, Action action) {
        actionUse(key, std::move(action), ready);
        debugTrigger(key, notImplemented);
    };
    for (size_t k = 0; k < buttons.size(); ++k) {
        wire(buttons[k], [this, console, k, check] {
            // Once the entry is full, further keys do nothing until ok, cancel or backspace is
            // used.
            if (console->consolePointer >= console->display.size()) return;
            changeEnabledState(console->display[console->consolePointer][k], true);
            ++console->consolePointer;
            if (!console->ok && console->consolePointer == console->display.size()) check();
        });
    }
    if (ok) wire(ok, check);
    if (cancel) wire(cancel, [clear] { clear(0); });
    if (backspace) {
        wire(backspace, [this, console] {
            if (console->consolePointer == 0) return;
            // The pointer names the next free position, so it steps back first: from 2 it goes to
            // 1, the last one filled. All sprites there go off, since the key that was pressed
            // isn't recorded.
            --console->consolePointer;
            for (const auto& sprite : console->display[console->consolePointer]) changeEnabledState(sprite, false);
        });
    }
}

// Two taps, on a source and a destination in either order, draw the line between them. The puzzle
// is solved when the lines shown are exactly those flagged correct, which is tested after the
// second tap of such a pair.
void Room::actionConnectionInteraction(const Sprites& sources, const Sprites& destinations,
                                       const std::vector<Sprites>& connections, const InteractiveSpritePtr& marker,
                                       Predicate predicate, Action onComplete) {
    auto state = keepBlockState<ConnectionState>();
    state->sources = sources;
    state->destinations = destinations;
    state->connections = connections;
    state->marker = marker;
    ConnectionState* puzzle = state.get();
    const auto removeSource = [this, puzzle](size_t s) {
        for (const auto& line : puzzle->connections[s]) changeEnabledState(line, false);
    };
    const auto removeConnections = [puzzle, removeSource](const InteractiveSpritePtr& part) {
        const int s = positionIn(puzzle->sources, part);
        if (s != -1) {
            removeSource(static_cast<size_t>(s));
            return;
        }
        const int d = positionIn(puzzle->destinations, part);
        // A destination has no row of its own, so its column is searched; each source with a line
        // to it then loses its whole row.
        for (size_t source = 0; source < puzzle->connections.size(); ++source) {
            if (puzzle->connections[source][d]->enabled()) removeSource(source);
        }
    };
    const auto connected = [puzzle](const InteractiveSpritePtr& part) {
        const auto& rows = puzzle->connections;
        const int s = positionIn(puzzle->sources, part);
        if (s != -1) return std::any_of(rows[s].begin(), rows[s].end(), [](const auto& l) { return l->enabled(); });
        const int d = positionIn(puzzle->destinations, part);
        return std::any_of(rows.begin(), rows.end(), [d](const auto& row) { return row[d]->enabled(); });
    };
    const auto connect = [this, puzzle, onComplete, removeConnections](const InteractiveSpritePtr& part) {
        const InteractiveSpritePtr other = puzzle->selected;
        // Both ends lose their old lines first, so the new line is the only one at either end.
        removeConnections(part);
        removeConnections(other);
        const int partSource = positionIn(puzzle->sources, part);
        const int otherSource = positionIn(puzzle->sources, other);
        // True for one source and one destination. Two of the same kind get no line, yet their old
        // lines are gone and the selection ends.
        if ((partSource == -1) != (otherSource == -1)) {
            const int source = partSource != -1 ? partSource : otherSource;
            const int destination = positionIn(puzzle->destinations, partSource != -1 ? other : part);
            changeEnabledState(puzzle->connections[source][destination], true);
        }
        puzzle->selected = nullptr;
        changeEnabledState(puzzle->marker, false);
        if (puzzle->solved || !showsCorrectly(puzzle->connections)) return;
        puzzle->solved = true;
        for (const auto& p : puzzle->sources) switchOffForTouch(p);
        for (const auto& p : puzzle->destinations) switchOffForTouch(p);
        Utility::execute(onComplete);
    };
    // With nothing selected, a tap on a connected part only removes its line; it takes another tap
    // to select the part.
    const auto tap = [this, puzzle, connected, removeConnections, connect](const InteractiveSpritePtr& part) {
        if (puzzle->solved) return;
        if (puzzle->selected == part) {
            puzzle->selected = nullptr;
            changeEnabledState(puzzle->marker, false);
        } else if (puzzle->selected) {
            connect(part);
        } else if (connected(part)) {
            removeConnections(part);
        } else {
            puzzle->selected = part;
            placeMarkerOn(puzzle->marker, hitAreaOr(*part));
            changeEnabledState(puzzle->marker, true);
        }
    };
    const auto ready = [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); };
    const auto notImplemented = [] { platform::trace("debug solve connection puzzle not implemented yet."); };
    // One loop wires both lists, so destinations must be at least as long as sources.
    for (size_t i = 0; i < sources.size(); ++i) {
        actionUse(sources[i], [puzzle, tap, i] { tap(puzzle->sources[i]); }, ready);
        debugTrigger(sources[i], notImplemented);
        actionUse(destinations[i], [puzzle, tap, i] { tap(puzzle->destinations[i]); }, ready);
        debugTrigger(destinations[i], notImplemented);
    }
}

// Each tap shows one more piece; the last one also hides the target and runs onComplete. With no
// pieces a tap does nothing, and onComplete doesn't run.
void Room::actionExpand(const InteractiveSpritePtr& target, Sprites pieces, Predicate predicate, Action onComplete) {
    auto state = keepBlockState<ExpandState>();
    state->target = target;
    state->pieces = std::move(pieces);
    ExpandState* expansion = state.get();
    const auto showNext = [this, expansion, onComplete] {
        if (expansion->index >= expansion->pieces.size()) return;
        changeEnabledState(expansion->pieces[expansion->index++], true);
        if (expansion->index < expansion->pieces.size()) return;
        changeEnabledState(expansion->target, false);
        Utility::execute(onComplete);
    };
    actionUse(target, showNext, std::move(predicate));
    // Calls showNext directly instead of dispatching taps, so the predicate isn't asked. The loop
    // ends because each call raises index.
    debugTrigger(target, [expansion, showNext] {
        while (expansion->index < expansion->pieces.size()) showNext();
    });
}

void Room::actionSpotDifference(const Sprites& spots, const Sprites& markers, Predicate predicate,
                                Action onComplete) {
    Assert(spots.size() == markers.size(), "spots.length != markers.length");
    auto state = keepBlockState<SpotState>();
    state->spots = spots;
    SpotState* puzzle = state.get();
    const auto allFound = [puzzle, onComplete] {
        const auto& all = puzzle->spots;
        // A spot counts as found once it is disabled, so the order of finding doesn't matter.
        if (std::none_of(all.begin(), all.end(), [](const auto& spot) { return spot->enabled(); })) {
            Utility::execute(onComplete);
        }
    };
    for (size_t i = 0; i < spots.size(); ++i) actionFlip(spots[i], markers[i], predicate, allFound);
    const auto solve = [puzzle] {
        for (const auto& spot : puzzle->spots) {
            if (spot->enabled()) dispatchTap(spot);
        }
    };
    for (const auto& spot : spots) debugTrigger(spot, solve);
}

// A tap on an empty spot lays down the selected item if it is in the collection; a tap on a filled
// spot takes what lies there back into the inventory. Every list in individualElements must be as
// long as itemCollection.
void Room::actionExchangePuzzle(const Sprites& spots, std::vector<Sprites> individualElements,
                                Sprites itemCollection, Action onComplete, Predicate predicate) {
    auto state = keepBlockState<ExchangeState>();
    state->individualElements = std::move(individualElements);
    state->itemCollection = std::move(itemCollection);
    ExchangeState* puzzle = state.get();
    for (size_t i = 0; i < spots.size(); ++i) {
        const auto tap = [this, puzzle, i, onComplete] {
            const Sprites& lying = puzzle->individualElements[i];
            const Sprites& items = puzzle->itemCollection;
            // Decided once, before the loop: asked again after a pick-up, the same tap could also
            // lay down the selected item.
            const bool empty = std::none_of(lying.begin(), lying.end(), [](const auto& s) { return s->enabled(); });
            for (size_t k = 0; k < items.size(); ++k) {
                if (empty && _inventory->selectedItem() == items[k]) {
                    _inventory->removeItem(items[k]);
                    changeEnabledState(lying[k], true);
                } else if (!empty && lying[k]->enabled()) {
                    changeEnabledState(lying[k], false);
                    _inventory->addItem(items[k], true);
                }
            }
            if (!showsCorrectly(puzzle->individualElements)) return;
            // The spots aren't switched off for touch here; this flag alone makes their gate
            // refuse later taps.
            puzzle->solved = true;
            Utility::execute(onComplete);
        };
        actionUse(spots[i], tap, [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); });
    }
}

// Tapping a part selects it, and tapping the pile then lays it on top; tapping the pile with
// nothing selected takes the top part back. Parts must be laid from the last of the list to the
// first, so three parts go down in the order 2, 1, 0.
void Room::actionPile(const Sprites& surroundingParts, Sprites partsOnPile, const InteractiveSpritePtr& pileArea,
                      const InteractiveSpritePtr& marker, Predicate predicate, Action onComplete) {
    auto state = keepBlockState<PileState>();
    state->surroundingParts = surroundingParts;
    state->partsOnPile = std::move(partsOnPile);
    state->pileArea = pileArea;
    state->marker = marker;
    PileState* puzzle = state.get();
    const int n = static_cast<int>(puzzle->partsOnPile.size());
    const auto finish = [puzzle, onComplete] {
        puzzle->solved = true;
        for (const auto& part : puzzle->surroundingParts) switchOffForTouch(part);
        for (const auto& part : puzzle->partsOnPile) switchOffForTouch(part);
        switchOffForTouch(puzzle->pileArea);
        Utility::execute(onComplete);
    };
    const auto ready = [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); };
    for (size_t i = 0; i < surroundingParts.size(); ++i) {
        const auto tap = [this, puzzle, i] {
            const InteractiveSpritePtr& part = puzzle->surroundingParts[i];
            if (puzzle->solved) return;
            if (puzzle->selected == part) {
                puzzle->selected = nullptr;
                changeEnabledState(puzzle->marker, false);
                return;
            }
            puzzle->selected = part;
            const platform::DisplayObject& origin = hitAreaOr(*part);
            const platform::Point global = origin.localToGlobal({0, 0});
            const platform::Point centre =
                toParentOf(*puzzle->marker, {global.x + origin.width() / 2, global.y + origin.height() / 2});
            puzzle->marker->setX(centre.x);
            puzzle->marker->setY(centre.y);
            changeEnabledState(puzzle->marker, true);
        };
        actionUse(surroundingParts[i], tap, ready);
    }
    const auto tapPile = [this, puzzle, n, finish] {
        if (puzzle->solved) return;
        if (puzzle->selected) {
            const InteractiveSpritePtr& counterpart =
                puzzle->partsOnPile[positionIn(puzzle->surroundingParts, puzzle->selected)];
            // The position above the top part holds a hidden one, and moveTo exchanges the two, so
            // the shown parts stay together at the bottom of the child order.
            puzzle->moveTo(counterpart, ++puzzle->lastVisibleIndex);
            changeEnabledState(counterpart, true);
            changeEnabledState(puzzle->selected, false);
            puzzle->selected = nullptr;
            changeEnabledState(puzzle->marker, false);
            // A full pile in the wrong order doesn't end the puzzle; parts can be taken off and
            // laid again.
            if (puzzle->lastVisibleIndex == n - 1 && puzzle->stackRight()) finish();
            return;
        }
        if (puzzle->lastVisibleIndex < 0) return;
        const auto top = std::static_pointer_cast<InteractiveSprite>(puzzle->pile().getChildAt(puzzle->lastVisibleIndex));
        const int k = positionIn(puzzle->partsOnPile, top);
        changeEnabledState(puzzle->partsOnPile[k], false);
        changeEnabledState(puzzle->surroundingParts[k], true);
        // The part just hidden keeps its child position; the next part laid there trades places
        // with it.
        --puzzle->lastVisibleIndex;
    };
    actionUse(pileArea, tapPile, ready);
    // Lays the whole stack at once; the pile ends solved, as after the last right part.
    const auto solve = [this, puzzle, n, finish] {
        changeEnabledState(puzzle->marker, false);
        for (const auto& part : puzzle->surroundingParts) changeEnabledState(part, false);
        for (const auto& part : puzzle->partsOnPile) changeEnabledState(part, true);
        // Each exchange touches only the part's goal and its old position. Neither belongs to a
        // part placed earlier, so one pass sorts the stack.
        for (int k = 0; k < n; ++k) puzzle->moveTo(puzzle->partsOnPile[k], n - 1 - k);
        puzzle->selected = nullptr;
        puzzle->lastVisibleIndex = n - 1;
        finish();
    };
    for (const auto& part : surroundingParts) debugTrigger(part, solve);
    debugTrigger(pileArea, solve);
}
