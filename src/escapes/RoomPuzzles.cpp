/*
 * Builds four tap puzzles of a room: finding pairs of cards, turning pieces upright, pressing
 * buttons in a set order, and swapping pieces into place. Each builder hands its state to the
 * room, then wires the sprites through actionUse with a handler and a gate that share this state.
 * The gates ask the puzzle's own flag before the caller's predicate, so a tap refused by the flag
 * can't set off that predicate's side effects. Debug solvers work by dispatching taps and so run
 * through the same gates and handlers.
 */
#include <algorithm>
#include <any>
#include <utility>

#include "escapes/Room.h"
#include "escapes/objects/Series.h"
#include "escapes/objects/SwapPieceData.h"
#include "platform/Trace.h"
#include "util/Duration.h"
#include "util/Transition.h"
#include "util/Utility.h"
#include "util/Xorshift.h"

namespace {

// The blocks' state: the room keeps it, the handlers on the sprites use it
// by pointer, so that no sprite's handler keeps a sprite alive.
struct MemoryState {
    Room::Sprites cardsX;
    Room::Sprites cardsY;
    std::vector<SeriesPtr> series;  // per card, cardsX first
    // Set together with openedSeries on the first tap of a pair and cleared with it; null means
    // the next card opens a new pair.
    InteractiveSpritePtr openedCard;
    SeriesPtr openedSeries;
    // True from a miss until turnBack has run; no card may be turned meanwhile.
    bool blocked = false;
    std::vector<SeriesPtr> solvedSeries;
};

struct RotationState {
    Room::Sprites elements;
    bool solved = false;
};

struct RotationSequenceState {
    Room::Sprites buttons;
    InteractiveSpritePtr rotatingElement;
    std::vector<int> sequence;
    std::vector<int> lastIndicies;
    bool solved = false;
};

struct SwapState {
    Room::Sprites elements;
    InteractiveSpritePtr marker;
    InteractiveSpritePtr selected;
    bool solved = false;
};

// Cards at the same index of the two lists form a pair, so two cards match when this gives the
// same number: cardsX[2] and cardsY[2] both give 2. A card in neither list gives -1.
int pairIndex(const Room::Sprites& cardsX, const Room::Sprites& cardsY, const InteractiveSpritePtr& card) {
    auto found = std::find(cardsX.begin(), cardsX.end(), card);
    if (found != cardsX.end()) return static_cast<int>(found - cardsX.begin());
    found = std::find(cardsY.begin(), cardsY.end(), card);
    return found == cardsY.end() ? -1 : static_cast<int>(found - cardsY.begin());
}

// Found cards are off for touch, so this is the test for a finished game.
bool allOffForTouch(const Room::Sprites& cardsX, const Room::Sprites& cardsY) {
    for (size_t k = 0; k < cardsX.size(); ++k) {
        if (cardsX[k]->mouseEnabled() || (k < cardsY.size() && cardsY[k]->mouseEnabled())) return false;
    }
    return true;
}

// Throws std::bad_any_cast unless data holds an int, so the rotation puzzle must have set it
// first.
int steps(const InteractiveSprite& piece) { return std::any_cast<int>(piece.data); }

// The counter isn't wrapped, hence the remainder: with 4 turns, 0, 4 and 8 steps are upright and 6
// is not.
bool upright(const InteractiveSprite& piece, int turns) { return steps(piece) % turns == 0; }

SwapPieceData& swapData(InteractiveSprite& piece) { return std::any_cast<SwapPieceData&>(piece.data); }

}  // namespace

// Marker and target may have different parents, so the target's origin goes through global
// coordinates into those of the marker's parent. A marker without a parent takes the global point
// as it is.
void Room::placeMarkerOn(const InteractiveSpritePtr& marker, const platform::DisplayObject& target) {
    platform::Point point = target.localToGlobal({0, 0});
    if (const auto* parent = marker->parent()) point = parent->globalToLocal(point);
    marker->setX(point.x);
    marker->setY(point.y);
}

// A slot's coordinates are stored in the piece at that index of elements, not in the piece now
// lying there. A piece with current 2 therefore goes to the original place of elements[2], and
// elements must keep its order.
void Room::placeSwapPiece(const InteractiveSpritePtr& piece, const Sprites& elements) {
    const SwapPieceData& slot = swapData(*elements[swapData(*piece).current]);
    piece->setX(slot.originalX);
    piece->setY(slot.originalY);
    const auto hitArea = piece->hitArea();
    if (hitArea && slot.originalHitArea) {
        hitArea->setX(slot.originalHitArea->x);
        hitArea->setY(slot.originalHitArea->y);
    }
}

// Taps come in twos: the first card opens a pair, the second is compared with it. A match leaves
// both off for touch; a miss blocks the game until turnBack has run after the delay. In hard mode
// a miss also reopens the pairs already found.
void Room::actionMemory(const Sprites& cardsX, const std::vector<Sprites>& combinationsX, const Sprites& cardsY,
                        const std::vector<Sprites>& combinationsY, Action onSolved, const std::string& name,
                        Predicate predicate, bool hard) {
    auto state = keepBlockState<MemoryState>();
    state->cardsX = cardsX;
    state->cardsY = cardsY;
    MemoryState* game = state.get();
    std::weak_ptr<MemoryState> weakGame = state;
    Sprites cards = cardsX;
    cards.insert(cards.end(), cardsY.begin(), cardsY.end());
    // faces[c] belongs to cards[c], so the combinations must follow the order of the cards, with
    // an entry for every card.
    std::vector<Sprites> faces = combinationsX;
    faces.insert(faces.end(), combinationsY.begin(), combinationsY.end());

    // Turns both cards of a miss back, and in hard mode every pair found so far.
    const auto turnBack = [this, weakGame, hard](size_t c) {
        // The delay can outlast the room's state, so this callback locks a weak pointer where the
        // tap handlers use the plain one.
        auto game = weakGame.lock();
        if (!game || wasDisposed()) return;
        game->openedSeries->previous(*this);
        game->series[c]->previous(*this);
        if (hard) {
            for (const auto& card : game->cardsX) card->setMouseEnabled(true);
            for (const auto& card : game->cardsY) card->setMouseEnabled(true);
            for (const auto& found : game->solvedSeries) found->previous(*this);
            game->solvedSeries.clear();
        }
        game->openedCard = nullptr;
        game->openedSeries = nullptr;
        game->blocked = false;
    };
    for (size_t c = 0; c < cards.size(); ++c) {
        game->series.push_back(std::make_shared<Series>(name, faces[c], nullptr, true));
        const auto turnUp = [game, c, onSolved, hard, turnBack] {
            const InteractiveSpritePtr card = c < game->cardsX.size() ? game->cardsX[c] : game->cardsY[c - game->cardsX.size()];
            const SeriesPtr& series = game->series[c];
            if (!game->openedCard) {
                game->openedCard = card;
                game->openedSeries = series;
                // With the opened card off for touch, it can't be tapped again and matched with
                // itself.
                switchOffForTouch(card);
                return;
            }
            if (pairIndex(game->cardsX, game->cardsY, game->openedCard) == pairIndex(game->cardsX, game->cardsY, card)) {
                if (hard) {
                    game->solvedSeries.push_back(game->openedSeries);
                    game->solvedSeries.push_back(series);
                }
                // Must come before the allOffForTouch test, or the last pair would never count as
                // complete.
                switchOffForTouch(card);
                game->openedCard = nullptr;
                game->openedSeries = nullptr;
                if (allOffForTouch(game->cardsX, game->cardsY)) Utility::execute(onSolved);
                return;
            }
            game->openedCard->setMouseEnabled(true);
            game->blocked = true;
            Transition::delay(Duration::memoryFlip(), [turnBack, c] { turnBack(c); });
        };
        // A tap while a miss waits is taken out of the stream: in playback the
        // wait takes no time, and the tap would turn a card.
        const auto notBlocked = [this, game, predicate] {
            if (game->blocked) {
                retractLastTap();
                return false;
            }
            return evaluatePredicate(predicate);
        };
        actionUse(cards[c], [this, game, c] { game->series[c]->next(*this); }, notBlocked, turnUp);
    }
    const auto solve = [game] {
        // With a card open, the solver's first tap would be compared with that card and the pairs
        // would run out of step.
        if (game->openedCard) {
            platform::trace("Memory: one card is opened.");
            return;
        }
        for (size_t k = 0; k < game->cardsX.size(); ++k) {
            // Each card is followed at once by its partner, so every two taps are a match; found
            // cards are passed over.
            if (game->cardsX[k]->mouseEnabled()) dispatchTap(game->cardsX[k]);
            if (k < game->cardsY.size() && game->cardsY[k]->mouseEnabled()) dispatchTap(game->cardsY[k]);
        }
    };
    for (const auto& card : cards) debugTrigger(card, solve);
}

// Every piece starts at a seeded number of steps, and a tap adds one. The puzzle is solved when
// all counters are multiples of turns; the counters decide, so onComplete runs at the tap and
// doesn't wait for the animation.
void Room::actionRotationInteraction(const Sprites& elements, int turns, Predicate predicate, Action onComplete,
                                     int seed, bool animate) {
    auto state = keepBlockState<RotationState>();
    state->elements = elements;
    RotationState* puzzle = state.get();
    Xorshift generator(seed + _roomSeed);
    const int rotationDelta = 360 / turns;
    for (size_t i = 0; i < elements.size(); ++i) {
        const InteractiveSpritePtr& piece = elements[i];
        // With 4 turns a step is 90 degrees, and a draw of 0.6 gives 2.4, cut to 2 steps, so the
        // piece starts at 180.
        piece->data = static_cast<int>(generator.generatePercent() * turns);
        piece->setRotation(steps(*piece) * rotationDelta);
        const auto turn = [puzzle, i, turns, rotationDelta, animate, onComplete] {
            const InteractiveSpritePtr& turned = puzzle->elements[i];
            // Counting on past a full circle keeps the tween going forward: from 3 to 4 steps its
            // goal is 360, not 0.
            turned->data = steps(*turned) + 1;
            Transition::stop(turned);
            Transition::to(turned, animate ? Duration::puzzleRotation() : 0,
                           {{"rotation", static_cast<double>(steps(*turned) * rotationDelta)}});
            const auto& all = puzzle->elements;
            if (puzzle->solved ||
                !std::all_of(all.begin(), all.end(), [turns](const auto& p) { return upright(*p, turns); })) {
                return;
            }
            platform::trace("solved = true");
            puzzle->solved = true;
            for (const auto& p : all) switchOffForTouch(p);
            Utility::execute(onComplete);
        };
        actionUse(piece, turn, [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); });
    }
    // A piece needs fewer than turns taps to stand upright; the bound ends the
    // solver also while the caller's predicate refuses every tap.
    const auto solve = [puzzle, turns] {
        for (const auto& piece : puzzle->elements) {
            for (int tap = 0; tap < turns && !upright(*piece, turns); ++tap) dispatchTap(piece);
        }
    };
    for (const auto& piece : elements) debugTrigger(piece, solve);
}

// Compares the latest presses with the sequence, so wrong presses before it do no harm: for 2, 0,
// 1 the presses 3, 2, 0, 1 solve it. Each press also turns rotatingElement to the button's own
// angle; with 8 buttons, button 3 stands for 135 degrees.
void Room::actionRotationSequence(const Sprites& buttons, const InteractiveSpritePtr& rotatingElement,
                                  std::vector<int> sequence, Predicate predicate, Action onComplete) {
    auto state = keepBlockState<RotationSequenceState>();
    state->buttons = buttons;
    state->rotatingElement = rotatingElement;
    state->sequence = std::move(sequence);
    RotationSequenceState* puzzle = state.get();
    const double rotationDelta = 360.0 / static_cast<double>(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto press = [puzzle, i, rotationDelta, onComplete] {
            auto& last = puzzle->lastIndicies;
            last.push_back(static_cast<int>(i));
            if (last.size() > puzzle->sequence.size()) last.erase(last.begin());
            Transition::stop(puzzle->rotatingElement);
            Transition::to(puzzle->rotatingElement, Duration::puzzleRotation(),
                           {{"rotation", static_cast<double>(i) * rotationDelta}});
            if (puzzle->solved || last != puzzle->sequence) return;
            puzzle->solved = true;
            for (const auto& button : puzzle->buttons) switchOffForTouch(button);
            Utility::execute(onComplete);
        };
        actionUse(buttons[i], press, [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); });
    }
    const auto solve = [puzzle] {
        for (const int position : puzzle->sequence) dispatchTap(puzzle->buttons[position]);
    };
    for (const auto& button : buttons) debugTrigger(button, solve);
}

// The first tap selects a piece, a second tap on the same piece lets it go, and a tap on another
// swaps the two. Pieces move by their slot number in SwapPieceData; the list of elements is never
// reordered.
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
            placeMarkerOn(puzzle->marker, *piece);
            changeEnabledState(puzzle->marker, true);
            return;
        }
        const InteractiveSpritePtr first = puzzle->selected;
        // Only the slot numbers trade; both pieces are then placed from them. With first in slot 0
        // and piece in slot 3, first moves to the original place of slot 3 and piece to that of
        // slot 0.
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
        // All places are recorded before the shuffle below moves anything; a place read after that
        // could belong to a different slot.
        SwapPieceData data;
        data.correct = static_cast<int>(i);
        data.current = static_cast<int>(i);
        data.originalX = piece->x();
        data.originalY = piece->y();
        if (const auto hitArea = piece->hitArea()) data.originalHitArea = platform::Point{hitArea->x(), hitArea->y()};
        piece->data = data;
        actionUse(piece, [tap, i] { tap(i); },
                  [puzzle, predicate] { return !puzzle->solved && evaluatePredicate(predicate); });
    }
    Xorshift generator(seed + _roomSeed);
    const Sprites shuffled = Utility::shuffle(elements, [&generator] { return generator.generatePercent(); });
    for (size_t j = 0; j < shuffled.size(); ++j) {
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
