// The puzzles of Room that put parts in place: connections, exchanges and the pile.

#include <algorithm>
#include <any>
#include <utility>

#include "escapes/Inventory.h"
#include "escapes/PuzzleSupport.h"
#include "escapes/Room.h"
#include "platform/Trace.h"
#include "util/Utility.h"

namespace {

// connections[s][d] is the line between source s and destination d, and its being enabled is the
// only record that the two are connected. Each row needs one line per destination.
struct ConnectionState {
    Room::Sprites sources;
    Room::Sprites destinations;
    std::vector<Room::Sprites> connections;
    InteractiveSpritePtr marker;
    // The part tapped first, waiting for its other end; null when none is. The marker is shown
    // just while this is set.
    InteractiveSpritePtr selected;
    bool solved = false;
};

// individualElements[i][k] is item k as it lies on spot i, and itemCollection[k] is the same item
// in the inventory. Each row needs as many sprites as there are items.
struct ExchangeState {
    std::vector<Room::Sprites> individualElements;
    Room::Sprites itemCollection;
    bool solved = false;
};

// surroundingParts[k] and partsOnPile[k] show the same part, beside the pile and on it. A move
// enables one and disables the other, so the two lists must run in the same order.
struct PileState {
    Room::Sprites surroundingParts;
    Room::Sprites partsOnPile;
    InteractiveSpritePtr pileArea;
    InteractiveSpritePtr marker;
    InteractiveSpritePtr selected;
    // Child position of the topmost part laid, -1 for an empty pile. Parts not yet laid are
    // disabled and stand at the positions above it.
    int lastVisibleIndex = -1;
    bool solved = false;

    // Taken from the first part, so the list must not be empty and all its parts must share this
    // parent.
    platform::DisplayObjectContainer& pile() const { return *partsOnPile[0]->parent(); }
    // The first part of the list on top, the last at the bottom.
    bool stackRight() const {
        const int n = static_cast<int>(partsOnPile.size());
        for (int k = 0; k < n; ++k) {
            // With three parts, part 0 must be child 2, part 1 child 1 and part 2 child 0.
            if (pile().getChildIndex(partsOnPile[k].get()) != n - 1 - k) return false;
        }
        return true;
    }
    // Puts the part at the child position; it changes places with the child there.
    void moveTo(const InteractiveSpritePtr& part, int position) const {
        const int from = pile().getChildIndex(part.get());
        if (from == position) return;
        const platform::DisplayObjectPtr standing = pile().getChildAt(position);
        // The first move shifts the children in between, and the second shifts them back. Moving d
        // to 1 in a, b, c, d gives a, d, b, c and then a, d, c, b, with c in its old place. The
        // child standing there has to be fetched beforehand, as its position changes with the
        // first move.
        pile().setChildIndex(part.get(), position);
        pile().setChildIndex(standing.get(), from);
    }
};

// The result is a plain reference that keeps nothing alive; use it at once and do not store it.
const platform::DisplayObject& hitAreaOr(const InteractiveSprite& sprite) {
    const auto hitArea = sprite.hitArea();
    return hitArea ? static_cast<const platform::DisplayObject&>(*hitArea) : sprite;
}

}  // namespace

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
    // For a destination, the whole row of the source connected to it is switched off. As connect
    // clears both ends before it draws a line, that row holds no other line drawn by it.
    const auto removeConnections = [puzzle, removeSource](const InteractiveSpritePtr& part) {
        const int s = PuzzleSupport::positionIn(puzzle->sources, part);
        if (s != -1) {
            removeSource(static_cast<size_t>(s));
            return;
        }
        // A part that is not a source is taken to be a destination; d is used as an index
        // unchecked, so pass only parts of the two lists.
        const int d = PuzzleSupport::positionIn(puzzle->destinations, part);
        for (size_t source = 0; source < puzzle->connections.size(); ++source) {
            if (puzzle->connections[source][d]->enabled()) removeSource(source);
        }
    };
    // A source is connected if its row has an enabled line, a destination if its column has one.
    const auto connected = [puzzle](const InteractiveSpritePtr& part) {
        const auto& rows = puzzle->connections;
        const int s = PuzzleSupport::positionIn(puzzle->sources, part);
        if (s != -1) return std::any_of(rows[s].begin(), rows[s].end(), [](const auto& l) { return l->enabled(); });
        const int d = PuzzleSupport::positionIn(puzzle->destinations, part);
        return std::any_of(rows.begin(), rows.end(), [d](const auto& row) { return row[d]->enabled(); });
    };
    const auto connect = [this, puzzle, onComplete, removeConnections](const InteractiveSpritePtr& part) {
        const InteractiveSpritePtr other = puzzle->selected;
        // Old lines go first, on both ends, so that neither part ends up with two.
        removeConnections(part);
        removeConnections(other);
        const int partSource = PuzzleSupport::positionIn(puzzle->sources, part);
        const int otherSource = PuzzleSupport::positionIn(puzzle->sources, other);
        // A line needs one part of each kind: source 0 and destination 2, tapped in either order,
        // enable connections[0][2]. Two sources or two destinations get no line, but the selection
        // is still used up.
        if ((partSource == -1) != (otherSource == -1)) {
            const int source = partSource != -1 ? partSource : otherSource;
            const int destination = PuzzleSupport::positionIn(puzzle->destinations, partSource != -1 ? other : part);
            changeEnabledState(puzzle->connections[source][destination], true);
        }
        puzzle->selected = nullptr;
        changeEnabledState(puzzle->marker, false);
        // The solution is looked for only after a connecting tap, not after one that merely
        // removes a line.
        if (puzzle->solved || !PuzzleSupport::showsCorrectly(puzzle->connections)) return;
        puzzle->solved = true;
        for (const auto& p : puzzle->sources) switchOffForTouch(p);
        for (const auto& p : puzzle->destinations) switchOffForTouch(p);
        Utility::execute(onComplete);
    };
    const auto tap = [this, puzzle, connected, removeConnections, connect](const InteractiveSpritePtr& part) {
        if (puzzle->solved) return;
        // The order of the cases matters. A second tap on the selected part drops the selection.
        // With another part selected, even a connected part is joined anew; only without a
        // selection does a tap on it cut its line, and that tap does not select it.
        if (puzzle->selected == part) {
            puzzle->selected = nullptr;
            changeEnabledState(puzzle->marker, false);
        } else if (puzzle->selected) {
            connect(part);
        } else if (connected(part)) {
            removeConnections(part);
        } else {
            puzzle->selected = part;
            // Placed before it is enabled, so that the marker does not appear at its former
            // position.
            PuzzleSupport::placeMarkerOn(puzzle->marker, hitAreaOr(*part));
            changeEnabledState(puzzle->marker, true);
        }
    };
    const auto ready = [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); };
    const auto notImplemented = [] { platform::trace("debug solve connection puzzle not implemented yet."); };
    // One loop serves both lists by the same index, so there must be at least as many destinations
    // as sources.
    for (size_t i = 0; i < sources.size(); ++i) {
        actionUse(sources[i], [puzzle, tap, i] { tap(puzzle->sources[i]); }, ready);
        debugTrigger(sources[i], notImplemented);
        actionUse(destinations[i], [puzzle, tap, i] { tap(puzzle->destinations[i]); }, ready);
        debugTrigger(destinations[i], notImplemented);
    }
}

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
            // Settled once, before the loop: a tap that picks an item up must not also lay the
            // selected one on the spot just emptied.
            const bool empty = std::none_of(lying.begin(), lying.end(), [](const auto& s) { return s->enabled(); });
            for (size_t k = 0; k < items.size(); ++k) {
                // An empty spot takes the selected item if it belongs to the collection; otherwise
                // nothing is laid.
                if (empty && inventory()->selectedItem() == items[k]) {
                    inventory()->removeItem(items[k]);
                    changeEnabledState(lying[k], true);
                } else if (!empty && lying[k]->enabled()) {
                    changeEnabledState(lying[k], false);
                    inventory()->addItem(items[k], true);
                }
            }
            if (!PuzzleSupport::showsCorrectly(puzzle->individualElements)) return;
            // The spots are not switched off for touch; it is this flag, tested by the predicate
            // below, that makes them refuse further taps.
            puzzle->solved = true;
            Utility::execute(onComplete);
        };
        actionUse(spots[i], tap, [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); });
    }
}

void Room::actionPile(const Sprites& surroundingParts, Sprites partsOnPile, const InteractiveSpritePtr& pileArea,
                      const InteractiveSpritePtr& marker, Predicate predicate, Action onComplete) {
    auto state = keepBlockState<PileState>();
    state->surroundingParts = surroundingParts;
    state->partsOnPile = std::move(partsOnPile);
    state->pileArea = pileArea;
    state->marker = marker;
    PileState* puzzle = state.get();
    // Counted on the state, because the parameter has been moved from.
    const int n = static_cast<int>(puzzle->partsOnPile.size());
    // Shared by the last right part and the debug solution. The flag is set first, so that
    // onComplete already runs on a solved puzzle.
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
            // A second tap on the selected part drops the selection; a tap on a different one
            // moves the selection and the marker there.
            if (puzzle->selected == part) {
                puzzle->selected = nullptr;
                changeEnabledState(puzzle->marker, false);
                return;
            }
            puzzle->selected = part;
            const platform::DisplayObject& origin = hitAreaOr(*part);
            const platform::Point global = origin.localToGlobal({0, 0});
            // An origin at (200, 150) on the stage with a size of 60 by 40 gives (230, 170), which
            // is then converted for the marker's parent, since the marker may lie in another
            // container than the part.
            const platform::Point centre =
                PuzzleSupport::toParentOf(*puzzle->marker, {global.x + origin.width() / 2, global.y + origin.height() / 2});
            puzzle->marker->setX(centre.x);
            puzzle->marker->setY(centre.y);
            changeEnabledState(puzzle->marker, true);
        };
        actionUse(surroundingParts[i], tap, ready);
    }
    // With a part selected, a tap lays it on top; without one, it takes the topmost part off.
    const auto tapPile = [this, puzzle, n, finish] {
        if (puzzle->solved) return;
        if (puzzle->selected) {
            const InteractiveSpritePtr& counterpart =
                puzzle->partsOnPile[PuzzleSupport::positionIn(puzzle->surroundingParts, puzzle->selected)];
            // The first part goes to position 0, the next to 1. The counterpart is still hidden
            // and so stands at or above this position; the exchange moves hidden parts only and
            // leaves those already laid in order.
            puzzle->moveTo(counterpart, ++puzzle->lastVisibleIndex);
            changeEnabledState(counterpart, true);
            changeEnabledState(puzzle->selected, false);
            puzzle->selected = nullptr;
            changeEnabledState(puzzle->marker, false);
            // The order is judged only once all parts are laid. A full pile in the wrong order
            // stays open, and its parts can be taken off again one by one.
            if (puzzle->lastVisibleIndex == n - 1 && puzzle->stackRight()) finish();
            return;
        }
        if (puzzle->lastVisibleIndex < 0) return;
        // The cast and the lookup below rely on the pile's children up to this position being
        // parts of partsOnPile.
        const auto top = std::static_pointer_cast<InteractiveSprite>(puzzle->pile().getChildAt(puzzle->lastVisibleIndex));
        const int k = PuzzleSupport::positionIn(puzzle->partsOnPile, top);
        changeEnabledState(puzzle->partsOnPile[k], false);
        changeEnabledState(puzzle->surroundingParts[k], true);
        // The part taken off keeps its child position, now the first above the visible ones, where
        // the next part laid will change places with it.
        --puzzle->lastVisibleIndex;
    };
    actionUse(pileArea, tapPile, ready);
    // Lays the whole stack at once; the pile ends solved, as after the last right part.
    const auto solve = [this, puzzle, n, finish] {
        changeEnabledState(puzzle->marker, false);
        for (const auto& part : puzzle->surroundingParts) changeEnabledState(part, false);
        for (const auto& part : puzzle->partsOnPile) changeEnabledState(part, true);
        // Gives the order that stackRight asks for. Each exchange fills one final position, from
        // the top down, and later ones do not disturb it.
        for (int k = 0; k < n; ++k) puzzle->moveTo(puzzle->partsOnPile[k], n - 1 - k);
        puzzle->selected = nullptr;
        // Keeps the index in step with the parts enabled above, as if they had been laid one by
        // one.
        puzzle->lastVisibleIndex = n - 1;
        finish();
    };
    for (const auto& part : surroundingParts) debugTrigger(part, solve);
    debugTrigger(pileArea, solve);
}
