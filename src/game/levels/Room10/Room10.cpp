/*
 * Wires the room's puzzles so that each one yields an item or shows an object that another one
 * needs. Thread and twig open the way to the table, the match puzzle leads to the burning match,
 * and the match and the needle prepare the bottle for its button sequence. Solving that sequence
 * releases the bottle. Two helpers build actions the base class calls don't cover here: one opens
 * a book page, the other checks the order of button presses.
 */
#include "game/levels/Room10/Room10.h"

#include <memory>
#include <utility>

#include "content/levels/Room10/Room10Book.h"
#include "content/levels/Room10/Room10Bottle.h"
#include "content/levels/Room10/Room10Cards.h"
#include "content/levels/Room10/Room10Corner.h"
#include "content/levels/Room10/Room10Exit.h"
#include "content/levels/Room10/Room10Items.h"
#include "content/levels/Room10/Room10Main.h"
#include "content/levels/Room10/Room10Matchsticks.h"
#include "content/levels/Room10/Room10Mousetrap.h"
#include "content/levels/Room10/Room10Table.h"
#include "content/levels/Room10/SoundsRoom10.h"
#include "game/GameMain.h"
#include "sounds/SoundsCommon.h"

Room10::Room10(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom10>(), std::make_shared<SoundsCommon>()});

    const auto items = createScene<Room10Items>();
    const auto main = createScene<Room10Main>();
    const auto book = createScene<Room10Book>();
    const auto bottle = createScene<Room10Bottle>();
    const auto cards = createScene<Room10Cards>();
    const auto matchsticks = createScene<Room10Matchsticks>();
    const auto mousetrap = createScene<Room10Mousetrap>();
    const auto table = createScene<Room10Table>();
    const auto corner = createScene<Room10Corner>();
    const auto exit = createScene<Room10Exit>();

    // Opens one page: the others close, so exactly one page is open.
    const auto customActionFlipBook = [this, &book](const InteractiveSpritePtr& toOpen) {
        // The list of other pages is made while the room is wired, not at the tap. The lambda
        // holds the local book by reference, so it may be called only inside this constructor; the
        // action it returns has its own list.
        Flippables others;
        for (const auto& page : book->pageCollection)
            if (page != toOpen) others.push_back(page);
        // Enables and disables instead of toggling, so tapping the marker of the page already open
        // leaves it open.
        return actionMultiple({actionEnable({toOpen}), actionDisable(others)});
    };

    actionMove(main->mousetrap, mousetrap);
    actionMove(main->corner, corner);
    actionTake(corner->needle, items->needle);
    actionTake(corner->threads, items->thread);
    // Marker k opens page k, so there must be at least as many pages as markers, in the same
    // order.
    for (size_t k = 0; k < book->pageMarkerCollection.size(); ++k)
        actionUse(book->pageMarkerCollection[k], customActionFlipBook(book->pageCollection[k]));
    actionDiamond(GameMain::DIAMOND_9, book->diamond);
    actionFlip(bottle->seal, bottle->sealBurned, predicateItem(items->matchstickBurned),
               actionToggle({bottle->placeNeedle}));
    actionFlip(bottle->placeNeedle, bottle->needleInserted, predicateItem(items->needle),
               actionToggle({bottle->button1, bottle->button2, bottle->button3, bottle->button4}));
    // With no replacement object the bottle simply disappears from this view, and the main scene
    // shows it lying down.
    actionFlip(bottle->bottleTurned, nullptr, {}, actionToggle({main->bottleDown}));
    // Indices count from 0, so the order is the second button, the fourth, the third, then the
    // first. The buttons toggled on when the needle went in are toggled off again here.
    customActionNeedleSequence(bottle->buttonCollection, bottle->needleCollection, bottle->needleInserted, {1, 3, 2, 0},
                               actionToggle({bottle->bottleTurned, bottle->solved, table->bottleUp, bottle->button1,
                                             bottle->button2, bottle->button3, bottle->button4}));
    actionMemory(cards->tileXCollection, cards->tileXCollection_cCollection, cards->tileYCollection,
                 cards->tileYCollection_cCollection, actionToggle({cards->cardsSolved}), "Memory", {}, true);
    actionRotationInteraction(matchsticks->puzzle_sliceCollection, 4, {},
                              actionToggle({matchsticks->takeMatches, matchsticks->matches, table->matchesClosed,
                                            matchsticks->lightMatchstick}));
    // Wired before the take that yields its matchstick, which does no harm: the predicate is
    // checked when the player taps, not now.
    actionTake(matchsticks->lightMatchstick, items->matchstickBurned, predicateItem(items->matchstick));
    actionTake(matchsticks->takeMatches, items->matchstick, {}, actionToggle({matchsticks->matchesTaken}));
    actionFlip(mousetrap->threads, mousetrap->threadsPlaced, predicateItem(items->thread),
               actionToggle({mousetrap->launch}));
    // threadsPlaced was shown by the step before, so this toggle hides it again once the twig has
    // sprung the trap.
    actionFlip(mousetrap->launch, mousetrap->threadsSolved, predicateItem(items->twig),
               actionToggle({mousetrap->threadsPlaced}));
    actionMove(mousetrap->threadsSolved, table);
    actionMove(mousetrap->bottleDown, exit, {}, false, {}, {}, true);
    actionTake(mousetrap->twig, items->twig);
    actionExit(exit->exit);
    actionMove(table->potion, bottle);
    actionMove(table->cards, cards);
    actionMove(table->matchsticks, matchsticks);
    actionMove(table->book, book);

    startRoom(main);
}

// Needs at least as many needles as buttons, since button i shows needle i. An empty onComplete is
// allowed.
void Room10::customActionNeedleSequence(const Sprites& buttons, const Sprites& needles,
                                        const InteractiveSpritePtr& needleInsertedFirst, std::vector<int> solution,
                                        Action onComplete) {
    // Shared by the buttons' handlers, which outlive this call; a separate list for each button
    // could never hold a mixed sequence.
    const auto indexArray = std::make_shared<std::vector<int>>();
    const auto shared = std::make_shared<const std::vector<int>>(std::move(solution));
    for (size_t i = 0; i < buttons.size(); ++i) {
        Flippables others;
        for (size_t k = 0; k < needles.size(); ++k)
            if (k != i) others.push_back(needles[k]);
        // needleInsertedFirst matters on the first press, when it gives way to the chosen needle;
        // later presses find it already disabled.
        const Action press = actionMultiple({actionDisable({needleInsertedFirst}), actionDisable(others),
                                             actionEnable({needles[i]})});
        actionUse(buttons[i], [press, indexArray, shared, onComplete, i] {
            // Shows the needle before the check, so the last one is in place when onComplete runs.
            press();
            indexArray->push_back(static_cast<int>(i));
            // Keeps only the newest presses, so a mistake needs no reset. With the solution 1, 3,
            // 2, 0, the presses 0, 1, 3, 2, 0 make five entries; the oldest is dropped and the
            // rest match.
            if (indexArray->size() > shared->size())
                indexArray->erase(indexArray->begin(), indexArray->end() - static_cast<long>(shared->size()));
            // A list still shorter than the solution can't be equal to it. The list isn't cleared
            // on a match, so onComplete has to end the input itself, as this room's does by
            // toggling the buttons off.
            if (*indexArray == *shared && onComplete) onComplete();
        });
    }
}
