/*
 * Registers the cave's actions, in which three ladder bars from three views add up to one ladder,
 * and starts in the main view. The bars share a helper that keeps the count in the inventory. The
 * placed dynamite arms the tile puzzle, whose solution uncovers the last bar, and the ladder leads
 * on to the crane. The lantern has to be placed there before the handles can be pulled for the
 * exit.
 */
#include "game/levels/Room7/Room7.h"

#include <utility>

#include "content/levels/Room7/Room7Box.h"
#include "content/levels/Room7/Room7Crane.h"
#include "content/levels/Room7/Room7Hint.h"
#include "content/levels/Room7/Room7Items.h"
#include "content/levels/Room7/Room7Ladders.h"
#include "content/levels/Room7/Room7Lantern.h"
#include "content/levels/Room7/Room7Main.h"
#include "content/levels/Room7/Room7PuzzleZoom.h"
#include "content/levels/Room7/SoundsRoom7.h"
#include "sounds/SoundsCommon.h"

Room7::Room7(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom7>(), std::make_shared<SoundsCommon>()});

    const auto items = createScene<Room7Items>();
    const auto main = createScene<Room7Main>();
    const auto box = createScene<Room7Box>();
    const auto hint = createScene<Room7Hint>();
    const auto ladders = createScene<Room7Ladders>();
    const auto lantern = createScene<Room7Lantern>();
    const auto puzzleZoom = createScene<Room7PuzzleZoom>();
    const auto crane = createScene<Room7Crane>();

    // The ladder piece held counts the bars taken, in whatever order they come.
    const auto specialTakeLadderPiece = [&](const InteractiveSpritePtr& bar) {
        // The bar is disabled first so it cannot be counted twice. The first bar finds no piece
        // held and adds ladderPiece1, the second swaps that for ladderPiece2, the third swaps that
        // for ladderPiece3. The counting needs a single entry to run per bar, with the
        // unconditional one last; otherwise one bar could advance the ladder by more than one
        // step.
        actionUse(bar, actionMultiple({
                           actionDisable({bar}),
                           actionGateMapping({
                               {predicateInInventory(items->ladderPiece1),
                                actionMultiple({actionRemoveItem(items->ladderPiece1),
                                                actionAddItem(items->ladderPiece2)})},
                               {predicateInInventory(items->ladderPiece2),
                                actionMultiple({actionRemoveItem(items->ladderPiece2),
                                                actionAddItem(items->ladderPiece3)})},
                               {{}, actionAddItem(items->ladderPiece1)},
                           }),
                       }));
    };

    actionShowZoom(items->scroll, hint);

    actionMove(main->laddersArea, ladders);
    actionMove(main->puzzleZoom, puzzleZoom);
    actionMove(main->box, box);
    actionMove(main->torch, lantern);
    actionFlip(main->PlaceBomb, main->bombPlaced, predicateItem(items->dynamite));
    specialTakeLadderPiece(main->ladderBar3);
    actionExit(main->exit);

    actionTake(box->scroll, items->scroll);
    specialTakeLadderPiece(box->ladderBar2);
    actionFlip(box->box, box->boxOpened, predicateItem(items->crowbar), actionToggle({box->dynamite}));
    actionTake(box->dynamite, items->dynamite, {}, actionToggle({box->dynamiteTaken}));

    actionTake(ladders->crowbar, items->crowbar);
    actionMove(ladders->ladders, crane);
    // The spot accepts ladderPiece3, which exists after the third bar. The ladder it brings up is
    // the sprite that moves to the crane.
    actionFlip(ladders->laddersPlace, ladders->ladders, predicateItem(items->ladderPiece3));

    actionTake(lantern->lantern, items->lantern);
    specialTakeLadderPiece(lantern->ladderBar1);

    // The tiles stay locked until the bomb is placed in the main view. Solving pops back there,
    // uncovers the bar and toggles puzzleZoom, the way into this close-up.
    actionSwapInteraction(puzzleZoom->swapPuzzle_sliceCollection, puzzleZoom->marker,
                          predicateEnabled(main->bombPlaced),
                          actionMultiple({actionPopScene(),
                                          actionToggle({main->stones, main->ladderBar3, main->puzzleZoom})}));

    actionFlip(crane->placeLantern, crane->lanternPlaced, predicateItem(items->lantern),
               actionToggle({crane->handle1, crane->handle2, crane->handle3, crane->handle4}));
    // Counted from 0, the sequence pulls the second, fourth, third, first, third and second
    // handle. Two pops are needed because the crane was entered from the main view by way of the
    // ladders view. The stones were toggled once by the tile puzzle, which must come earlier since
    // its bar completes the ladder; this second toggle reverses that one.
    actionSequenceLock(crane->handleCollection, {1, 3, 2, 0, 2, 1},
                       actionMultiple({actionPopScene(), actionPopScene(),
                                       actionToggle({main->hole, main->stones, main->exit})}),
                       {}, crane->handleDownCollection, 0.8);

    startRoom(main);
}
