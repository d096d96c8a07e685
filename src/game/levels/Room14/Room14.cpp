/*
 * Sets up the observatory by creating its scenes and binding their sprites to items, locks and
 * scene changes. Progress runs through items carried between scenes and through sprites that one
 * puzzle toggles in the scene it was entered from. The two branches, the ring model and the wall
 * lock, meet at the bow, which opens the balcony and with it the scenes that hold the way out.
 */
#include "game/levels/Room14/Room14.h"

#include <memory>
#include <utility>

#include "content/levels/Room14/Room14Balcony.h"
#include "content/levels/Room14/Room14CombinationLock.h"
#include "content/levels/Room14/Room14Desk.h"
#include "content/levels/Room14/Room14End.h"
#include "content/levels/Room14/Room14Items.h"
#include "content/levels/Room14/Room14Main.h"
#include "content/levels/Room14/Room14MinigameGarden.h"
#include "content/levels/Room14/Room14MinigamePlanet.h"
#include "content/levels/Room14/Room14MinigameWall.h"
#include "content/levels/Room14/Room14Right.h"
#include "content/levels/Room14/Room14Scope.h"
#include "content/levels/Room14/SoundsRoom14.h"
#include "game/GameMain.h"
#include "sounds/SoundsCommon.h"

Room14::Room14(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom14>(), std::make_shared<SoundsCommon>()});

    const auto balcony = createScene<Room14Balcony>();
    const auto combinationLock = createScene<Room14CombinationLock>();
    const auto items = createScene<Room14Items>();
    const auto desk = createScene<Room14Desk>();
    const auto main = createScene<Room14Main>();
    const auto minigamePlanet = createScene<Room14MinigamePlanet>();
    const auto minigameWall = createScene<Room14MinigameWall>();
    const auto right = createScene<Room14Right>();
    const auto minigameGarden = createScene<Room14MinigameGarden>();
    const auto end = createScene<Room14End>();
    const auto scope = createScene<Room14Scope>();

    // The combined bow and arrow is the only item accepted here. The flip brings out afterBreak,
    // which is the way to the balcony, so everything reached from there waits for the ring puzzle.
    actionFlip(main->shoot, main->afterBreak, predicateItem(items->bowAndArrow));
    actionFlip(main->scopelook, main->scope, predicateItem(items->scope));
    actionMove(main->scope, scope);
    actionMove(main->rightdoor, right);
    actionMove(main->beforeSolve, minigamePlanet);
    actionTake(main->bow, items->bow);
    actionMove(main->afterBreak, balcony);

    actionMove(right->desk, desk);
    actionMove(right->minigame, minigameWall);
    actionFlip(right->planetBeforeFall, right->planet, predicateItem(items->sissors));
    actionTake(right->planet, items->planet1);
    actionTake(right->arrow, items->arrow);
    actionDiamond(GameMain::DIAMOND_14, right->diamond2);

    actionTake(desk->sissors, items->sissors);
    // The item used here lies in the end scene beyond the balcony, so the dust on the desk can be
    // wiped only late in the level.
    actionFlip(desk->dust, nullptr, predicateItem(items->ruber));

    actionDiamond(GameMain::DIAMOND_13, balcony->diamond1);
    actionTake(balcony->pincers, items->pincers);
    actionMove(balcony->minigameBush, minigameGarden);
    actionMove(balcony->end, end);

    actionTake(end->ruber, items->ruber);
    actionTake(end->bushPot, items->bushPot);
    actionMove(end->minigame, combinationLock);
    actionExit(end->ledderDown);

    actionFlip(minigameGarden->placePot, nullptr, predicateItem(items->bushPot),
               actionToggle({minigameGarden->beforeBush}));
    // The solved action is empty, so getting these dials right changes nothing elsewhere. They
    // respond only once the pot is placed, which the disabled placePot shows.
    actionCombinationLock(minigameGarden->lockCollection, minigameGarden->lockCollection_sCollection, {},
                          "Combination3", predicateDisabled(minigameGarden->placePot));

    actionFlip(combinationLock->chain, nullptr, predicateItem(items->pincers));
    // The disabled chain is the proof that the pincers were used. Solving swaps the lock's
    // entrance for the ladder in the end scene and pops back to it.
    actionCombinationLock(combinationLock->lockCollection, combinationLock->lockCollection_sCollection,
                          actionMultiple({actionToggle({end->ledderDown, end->minigame}), actionPopScene()}),
                          "Combination2", predicateDisabled(combinationLock->chain));

    // Both stands share one action, which frees the rings once neither is empty.
    const Action modelSet = actionToggle(
        {minigamePlanet->defaultPosition, minigamePlanet->rotator1, minigamePlanet->rotator2, minigamePlanet->rotator3},
        predicateMultiple({minigamePlanet->putPlanet, minigamePlanet->putPlanet2},
                          [this](const std::shared_ptr<IFlippable>& stand) { return predicateDisabled(stand); }));
    // These two sprites appear when the planets are placed and lie in the way of the rings, so
    // touches on them are passed on to the ring each belongs to.
    actionRedirect(minigamePlanet->lock2, minigamePlanet->rotator2);
    actionRedirect(minigamePlanet->lock3, minigamePlanet->rotator3);
    // Solving swaps beforeSolve, the entrance to this scene, for afterSolve and brings out the
    // bow, so the rings cannot be entered again once the player is back in the main scene.
    actionRotationInteraction(
        minigamePlanet->rotatorCollection, 6, {},
        actionMultiple({actionToggle({main->afterSolve, main->beforeSolve, main->bow}), actionPopScene()}));
    // The stands can be filled in either order. After the first flip the other stand is still
    // enabled, so the predicate of modelSet fails and nothing moves; after the second both are
    // disabled and the rings are toggled once.
    actionFlip(minigamePlanet->putPlanet, minigamePlanet->lock2, predicateItem(items->planet1), modelSet);
    actionFlip(minigamePlanet->putPlanet2, minigamePlanet->lock3, predicateItem(items->planet2), modelSet);

    actionCombinationLock(minigameWall->lockCollection, minigameWall->lockCollection_sCollection,
                          actionToggle({minigameWall->scope, minigameWall->planet2, minigameWall->hole}));
    actionTake(minigameWall->scope, items->scope);
    actionTake(minigameWall->planet2, items->planet2);

    // The arrow can be picked up early in the right room, but the bow comes only from the solved
    // rings, so this combination marks the end of the indoor part.
    actionCombination(items->bow, items->arrow, items->bowAndArrow);

    startRoom(main);
}
