/*
 * Wires the last hall, where three coloured keys open three side areas and the player has to come
 * back to some of them with later finds. Most links are one-time flips and takes, but the chest
 * can be opened again and again, and the ringer can be pulled repeatedly. For these, state
 * booleans remember what was already given out, so a repeat does not produce it twice. The letter
 * puzzle in the crystal chamber ends the chain by toggling the exit.
 */
#include "game/levels/Room15/Room15.h"

#include <utility>

#include "content/levels/Room15/Room15Chest.h"
#include "content/levels/Room15/Room15Crystal.h"
#include "content/levels/Room15/Room15FinalPuzzle.h"
#include "content/levels/Room15/Room15FinalPuzzleHint.h"
#include "content/levels/Room15/Room15Items.h"
#include "content/levels/Room15/Room15LeftArea.h"
#include "content/levels/Room15/Room15Main.h"
#include "content/levels/Room15/Room15Pool.h"
#include "content/levels/Room15/Room15PoolPuzzle.h"
#include "content/levels/Room15/Room15RightArea.h"
#include "content/levels/Room15/Room15WorldListZoom.h"
#include "content/levels/Room15/SoundsRoom15.h"
#include "game/GameMain.h"
#include "sounds/SoundsCommon.h"

Room15::Room15(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom15>(), std::make_shared<SoundsCommon>()});

    const auto items = createScene<Room15Items>();
    const auto main = createScene<Room15Main>();
    const auto chest = createScene<Room15Chest>();
    const auto crystal = createScene<Room15Crystal>();
    const auto finalPuzzle = createScene<Room15FinalPuzzle>();
    const auto finalPuzzleHint = createScene<Room15FinalPuzzleHint>();
    const auto leftArea = createScene<Room15LeftArea>();
    const auto pool = createScene<Room15Pool>();
    const auto poolPuzzle = createScene<Room15PoolPuzzle>();
    const auto rightArea = createScene<Room15RightArea>();
    const auto worldListZoom = createScene<Room15WorldListZoom>();

    actionCombination(items->hook, items->staff, items->hookStaff);
    actionShowZoom(items->finalPuzzleHint, finalPuzzleHint);
    actionShowZoom(items->worldList, worldListZoom);

    actionMove(main->chest, chest);
    actionMove(main->pool, pool);
    // The keys come in a forced order. Green from the pool opens the right area with the red key,
    // red opens the left area with the ringer, and the ringer hung in the right area drops the
    // lock for the chest, which gives the blue key.
    actionFlip(main->placeRightDiamond, main->rightDiamond, predicateItem(items->greenKey));
    actionFlip(main->placeFrontDiamond, main->frontDiamond, predicateItem(items->blueKey));
    actionFlip(main->placeLeftDiamond, main->leftDiamond, predicateItem(items->redKey));
    actionMove(main->rightDiamond, rightArea);
    actionMove(main->leftDiamond, leftArea);
    actionMove(main->frontDiamond, crystal);

    // The chest: each code that the confirm button accepts opens it on its
    // own content; the key and the scarab come back only until taken.
    actionTake(chest->hook, items->hook);
    actionFlip(chest->slot, chest->inserted, predicateItem(items->lock),
               actionToggle(Flippables(chest->lockCollection.begin(), chest->lockCollection.end())));
    // Closing disables all four contents, whichever is showing. A toggle would instead bring out
    // the three that were hidden.
    actionFlip(chest->openChest, nullptr, {},
               actionDisable({chest->dog, chest->egg, chest->diamond, chest->blueKey}));
    // Becomes enabled when the diamond is taken. From then on the predicate of openOnDiamond fails
    // as a whole, so its code no longer opens the chest on an empty inside.
    const auto diamondTaken = createStateBoolean(false);
    const Action openOnDiamond = actionEnable({chest->diamond, chest->openChest}, predicateDisabled(diamondTaken));
    const auto blueKeyTaken = createStateBoolean(false);
    const Action openOnBlueKey = actionEnable({chest->blueKey, chest->openChest}, predicateDisabled(blueKeyTaken));
    const Action openOnEgg = actionEnable({chest->egg, chest->openChest});
    const Action openOnDog = actionEnable({chest->dog, chest->openChest});
    // The lists are matched by position: 6 8 0 opens on the dog, 7 0 0 on the egg, 2 7 5 on the
    // blue key and 0 7 3 on the diamond. The shine stands in third place and so belongs to the
    // blue key's code; a new code needs an entry in each list.
    actionMultiCombinationLock(chest->lockCollection, chest->lockCollection_cCollection, chest->confirm,
                               {{6, 8, 0}, {7, 0, 0}, {2, 7, 5}, {0, 7, 3}},
                               {openOnDog, openOnEgg, openOnBlueKey, openOnDiamond},
                               {{}, {}, actionEnable({chest->correctShine}), {}},
                               {{}, {}, actionDisable({chest->correctShine}), {}});
    actionDiamond(GameMain::DIAMOND_15, chest->diamond, {}, actionEnable({diamondTaken}));
    actionTake(chest->blueKey, items->blueKey, {}, actionEnable({blueKeyTaken}));

    actionTake(crystal->torch, items->torch, {}, actionToggle({crystal->fireGroup, crystal->fire}));
    actionMove(crystal->panel, finalPuzzle);
    actionExit(crystal->solved);
    actionTake(crystal->paper, items->finalPuzzleHint);

    actionFlip(finalPuzzle->missingPiece, nullptr, predicateItem(items->missingPiece));
    // The swaps are refused until the missing piece, freed in the left area with the torch, has
    // been put in. The solved action returns to the crystal scene, where the panel gives way to
    // the exit.
    actionSwapInteraction(finalPuzzle->puzzle_sliceCollection, finalPuzzle->marker,
                          predicateDisabled(finalPuzzle->missingPiece),
                          actionMultiple({actionPopScene(), actionToggle({crystal->panel, crystal->solved})}));

    actionTake(leftArea->ringer, items->ringer);
    actionFlip(leftArea->toMelt, leftArea->melted, predicateItem(items->torch), actionToggle({leftArea->missingPiece}));
    actionTake(leftArea->missingPiece, items->missingPiece);

    actionTake(pool->staff, items->staff);
    actionFlip(pool->cork, pool->poolEmpty, predicateItem(items->hookStaff));
    actionMove(pool->poolEmpty, poolPuzzle);

    // The green key sits behind three gates: solving the slices removes the blocker, the disabled
    // blocker lets rotatorPiece turn into rotatorPieceGood, and only with that enabled can the key
    // be taken.
    actionRotationInteraction(poolPuzzle->rotationPuzzle_sliceCollection, 4, {}, actionToggle({poolPuzzle->blocker}), 0,
                              false);
    actionFlip(poolPuzzle->rotatorPiece, poolPuzzle->rotatorPieceGood, predicateDisabled(poolPuzzle->blocker));
    actionTake(poolPuzzle->greenKey, items->greenKey, predicateEnabled(poolPuzzle->rotatorPieceGood));

    // The first pull of the hung ringer drops the list and the lock; later pulls only ring.
    const auto ringerUsed = createStateBoolean(false);
    actionFlip(rightArea->placeRinger, rightArea->ringer, predicateItem(items->ringer));
    // The action toggles ringerUsed along with the paper and the lock, so its own predicate fails
    // from the second pull on. Without that, another pull would toggle the two drops again and
    // hide any not yet taken.
    actionUse(rightArea->ringer, actionToggle({rightArea->paper, rightArea->lock, ringerUsed}),
              predicateDisabled(ringerUsed));
    actionTake(rightArea->redKey, items->redKey);
    actionTake(rightArea->paper, items->worldList);
    actionTake(rightArea->lock, items->lock);

    startRoom(main);
}
