// The memory game of Room: pairs of cards turned up two at a time.

#include <algorithm>

#include "escapes/Room.h"
#include "escapes/objects/Series.h"
#include "platform/Trace.h"
#include "util/Duration.h"
#include "util/Transition.h"
#include "util/Utility.h"

namespace {

// The blocks' state: the room keeps it, the handlers on the sprites use it
// by pointer, so that no sprite's handler keeps a sprite alive.
struct MemoryState {
    // A card's partner stands at the same position in the other list: cardsX[2] and cardsY[2] make
    // a pair.
    Room::Sprites cardsX;
    Room::Sprites cardsY;
    std::vector<SeriesPtr> series;  // per card, cardsX first
    // Null while no card waits for its partner. It is set and cleared together with openedSeries,
    // and after a miss both stay set until the cards are turned back.
    InteractiveSpritePtr openedCard;
    SeriesPtr openedSeries;
    // True from a miss until turnBack has run; taps are refused in between.
    bool blocked = false;
    // Filled in hard mode only: the series of the pairs found since the last miss, two entries per
    // pair.
    std::vector<SeriesPtr> solvedSeries;
};

// Two cards match when this gives the same number for both. With cardsX {a, b} and cardsY {c, d},
// b and d both give 1. A card in neither list gives -1.
int pairIndex(const Room::Sprites& cardsX, const Room::Sprites& cardsY, const InteractiveSpritePtr& card) {
    auto found = std::find(cardsX.begin(), cardsX.end(), card);
    if (found != cardsX.end()) return static_cast<int>(found - cardsX.begin());
    found = std::find(cardsY.begin(), cardsY.end(), card);
    return found == cardsY.end() ? -1 : static_cast<int>(found - cardsY.begin());
}

// Found cards are switched off for touch, so this doubles as the test for a finished game. A card
// of cardsX without a partner in cardsY is judged alone.
bool allOffForTouch(const Room::Sprites& cardsX, const Room::Sprites& cardsY) {
    for (size_t k = 0; k < cardsX.size(); ++k) {
        if (cardsX[k]->mouseEnabled() || (k < cardsY.size() && cardsY[k]->mouseEnabled())) return false;
    }
    return true;
}

}  // namespace

void Room::actionMemory(const Sprites& cardsX, const std::vector<Sprites>& combinationsX, const Sprites& cardsY,
                        const std::vector<Sprites>& combinationsY, Action onSolved, const std::string& name,
                        Predicate predicate, bool hard) {
    auto state = keepBlockState<MemoryState>();
    state->cardsX = cardsX;
    state->cardsY = cardsY;
    MemoryState* game = state.get();
    // For the delayed turnBack, which may come due after the state is gone; the handlers on the
    // sprites use the plain pointer.
    std::weak_ptr<MemoryState> weakGame = state;
    Sprites cards = cardsX;
    cards.insert(cards.end(), cardsY.begin(), cardsY.end());
    // Joined in the same order as cards, so that faces[c] belongs to cards[c]. Each combinations
    // list therefore needs one entry per card of its own list.
    std::vector<Sprites> faces = combinationsX;
    faces.insert(faces.end(), combinationsY.begin(), combinationsY.end());

    // Turns both cards of a miss back, and in hard mode every pair found so far.
    const auto turnBack = [this, weakGame, hard](size_t c) {
        auto game = weakGame.lock();
        if (!game || wasDisposed()) return;
        game->openedSeries->previous(*this);
        game->series[c]->previous(*this);
        if (hard) {
            // Found cards were switched off for touch; without this they would be turned back but
            // could not be tapped again.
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
            // Positions beyond cardsX go on in cardsY: with three cards in cardsX, c = 4 is
            // cardsY[1].
            const InteractiveSpritePtr card = c < game->cardsX.size() ? game->cardsX[c] : game->cardsY[c - game->cardsX.size()];
            const SeriesPtr& series = game->series[c];
            if (!game->openedCard) {
                game->openedCard = card;
                game->openedSeries = series;
                // An open card must not take a second tap: compared with itself it would have
                // equal pair positions and count as a pair.
                switchOffForTouch(card);
                return;
            }
            if (pairIndex(game->cardsX, game->cardsY, game->openedCard) == pairIndex(game->cardsX, game->cardsY, card)) {
                if (hard) {
                    game->solvedSeries.push_back(game->openedSeries);
                    game->solvedSeries.push_back(series);
                }
                // Has to come before the check below, which would otherwise still find this card
                // open to touch. The first card went off when it was opened.
                switchOffForTouch(card);
                game->openedCard = nullptr;
                game->openedSeries = nullptr;
                if (allOffForTouch(game->cardsX, game->cardsY)) Utility::execute(onSolved);
                return;
            }
            // Only the first card needs its touch back, as the second was not switched off. The
            // block is set before the delay is requested: if the wait takes no time, turnBack
            // could clear it first and the game would then stay blocked.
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
        // The use itself only moves the card's series on; comparing the cards is left to turnUp.
        actionUse(cards[c], [this, game, c] { game->series[c]->next(*this); }, notBlocked, turnUp);
    }
    const auto solve = [game] {
        // With a card open, the first dispatched tap would be compared with that card and the
        // pairs would fall out of step. This also covers a miss that still waits, since openedCard
        // is set until then.
        if (game->openedCard) {
            platform::trace("Memory: one card is opened.");
            return;
        }
        for (size_t k = 0; k < game->cardsX.size(); ++k) {
            // Tapping partners one after the other makes every two taps a pair. Cards already
            // found are off for touch and are skipped.
            if (game->cardsX[k]->mouseEnabled()) dispatchTap(game->cardsX[k]);
            if (k < game->cardsY.size() && game->cardsY[k]->mouseEnabled()) dispatchTap(game->cardsY[k]);
        }
    };
    for (const auto& card : cards) debugTrigger(card, solve);
}
