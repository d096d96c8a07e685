/*
 * Creates the scenes of the tomb and declares its puzzles as a graph of item-gated flips and
 * takes. Control has no fixed script: each action waits for its own item or lock, and its
 * follow-up toggles enable sprites that other actions already refer to, often in another scene.
 * The graph ends at the mechanism in minigameEnd, whose solution toggles the door in the main
 * scene.
 */
#include "game/levels/Room13/Room13.h"

#include <memory>
#include <utility>

#include "content/levels/Room13/Room13Cage.h"
#include "content/levels/Room13/Room13Desk.h"
#include "content/levels/Room13/Room13Items.h"
#include "content/levels/Room13/Room13Left.h"
#include "content/levels/Room13/Room13Main.h"
#include "content/levels/Room13/Room13MinigameBrick.h"
#include "content/levels/Room13/Room13MinigameEnd.h"
#include "content/levels/Room13/Room13Notebook.h"
#include "content/levels/Room13/Room13Picture.h"
#include "content/levels/Room13/Room13Right.h"
#include "content/levels/Room13/Room13Statue.h"
#include "content/levels/Room13/SoundsRoom13.h"
#include "game/GameMain.h"
#include "sounds/SoundsCommon.h"

Room13::Room13(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom13>(), std::make_shared<SoundsCommon>()});

    const auto cage = createScene<Room13Cage>();
    const auto desk = createScene<Room13Desk>();
    const auto items = createScene<Room13Items>();
    const auto left = createScene<Room13Left>();
    const auto main = createScene<Room13Main>();
    const auto minigameEnd = createScene<Room13MinigameEnd>();
    const auto minigameBrick = createScene<Room13MinigameBrick>();
    const auto right = createScene<Room13Right>();
    const auto statue = createScene<Room13Statue>();
    const auto picture = createScene<Room13Picture>();
    const auto notebook = createScene<Room13Notebook>();

    actionMove(main->left, left);
    actionMove(main->right, right);
    actionMove(main->statue, statue);
    // The crack gives way to the entrance of the final mechanism, so the crowbar from the picture
    // must be won before minigameEnd can be entered.
    actionFlip(main->crack, main->minigame, predicateItem(items->crowbar), actionToggle({main->afterPuzzle}));
    actionMove(main->minigame, minigameEnd);
    actionExit(main->openDoor);
    actionTake(main->food, items->meat);
    actionDiamond(GameMain::DIAMOND_12, statue->diamond);
    actionFlip(statue->placeShield, statue->shield, predicateItem(items->shield), actionToggle({statue->key}));
    actionTake(statue->key, items->key);
    actionTake(right->brush, items->brush);
    actionFlip(right->wolf, right->door, predicateItem(items->meat));
    actionMove(right->picture, picture);
    actionMove(right->door, minigameBrick);
    actionMove(right->desk, desk);
    actionTake(desk->saw, items->saw);
    // The leather is both a result and a tool: the knife from the brick scene is needed to take
    // it, and it is then needed to take the acid.
    actionTake(desk->leather, items->leather, predicateItem(items->knife));
    actionTake(left->acid, items->acid, predicateItem(items->leather));
    // The cage comes down in two flips, where beforeAcid is the result of the first and the
    // trigger of the second. The key must therefore be used before the acid.
    actionFlip(left->beforeKey, left->beforeAcid, predicateItem(items->key));
    actionFlip(left->beforeAcid, left->cagedown, predicateItem(items->acid));
    actionMove(left->cagedown, cage);
    // The numbers are positions in sCollection counted from 0, and each of the nine tiles occurs
    // once: the second tile is pressed first and the ninth last.
    actionSequenceLock(minigameBrick->sCollection, {1, 0, 2, 4, 5, 7, 6, 3, 8},
                       actionToggle({minigameBrick->piece, minigameBrick->hole}), {},
                       minigameBrick->markerCollection);
    actionTake(minigameBrick->piece, items->shield);
    // The tiles are toggled by brushing the dirt away, so the brush from the right room comes
    // before the sequence above.
    actionFlip(minigameBrick->dirt, nullptr, predicateItem(items->brush),
               actionToggle(Flippables(minigameBrick->sCollection.begin(), minigameBrick->sCollection.end())));
    actionTake(minigameBrick->knife, items->knife);
    actionFlip(cage->chestClosed, cage->chestCracked, predicateItem(items->saw));
    // The empty predicate means that no item is needed here: the saw cracks the chest, and a
    // further tap opens it and brings out its contents.
    actionFlip(cage->chestCracked, cage->chestOpen, {}, actionToggle({cage->components, cage->notes}));
    actionTake(cage->components, items->components);
    actionTake(cage->notes, items->note);
    actionCombinationLock(picture->lockCollection, picture->lockCollection_sCollection,
                          actionToggle({picture->crowbar, picture->solved}));
    actionTake(picture->crowbar, items->crowbar);
    actionFlip(minigameEnd->placeComponents, minigameEnd->componentsAdded, predicateItem(items->components),
               actionToggle(Flippables(minigameEnd->lockCollection.begin(), minigameEnd->lockCollection.end())));
    // The entrance main->minigame was brought out by the crowbar flip, so toggling it here removes
    // it again while the open door appears. The scene is then popped, which returns the player to
    // the main scene to see the result.
    actionCombinationLock(minigameEnd->lockCollection, minigameEnd->lockCollection_sCollection,
                          actionMultiple({actionToggle({main->openDoor, main->minigame}), actionPopScene()}),
                          "CombinationEnd");
    actionShowZoom(items->note, notebook);

    startRoom(main);
}
