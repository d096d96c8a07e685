/*
 * Links the scenes through items and toggles that reach from one scene into another. The hammer
 * opens the way to the column puzzle, whose solution makes room for the lever, and the lever
 * uncovers the hole. There the lit torch and the axe free the missing dial and the place where it
 * belongs. The completed lock then yields the crown, which opens the door.
 */
#include "game/levels/Room11/Room11.h"

#include <memory>
#include <utility>

#include "content/levels/Room11/Room11Door.h"
#include "content/levels/Room11/Room11Hole.h"
#include "content/levels/Room11/Room11Items.h"
#include "content/levels/Room11/Room11Left.h"
#include "content/levels/Room11/Room11Main.h"
#include "content/levels/Room11/Room11Minigame.h"
#include "content/levels/Room11/Room11MinigameStatue.h"
#include "content/levels/Room11/Room11Right.h"
#include "content/levels/Room11/SoundsRoom11.h"
#include "sounds/SoundsCommon.h"

Room11::Room11(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom11>(), std::make_shared<SoundsCommon>()});

    const auto door = createScene<Room11Door>();
    const auto hole = createScene<Room11Hole>();
    const auto items = createScene<Room11Items>();
    const auto left = createScene<Room11Left>();
    const auto main = createScene<Room11Main>();
    const auto minigame = createScene<Room11Minigame>();
    const auto statue = createScene<Room11MinigameStatue>();
    const auto right = createScene<Room11Right>();

    actionMove(main->left, left);
    actionMove(main->right, right);
    actionMove(main->door, door);
    actionMove(main->hole, hole);
    actionTake(main->crown, items->crown);

    actionTake(door->torch, items->torch);
    actionMove(door->waterZoom, statue);
    actionFlip(door->crownSlot, door->doorOpen, predicateItem(items->crown));
    actionExit(door->doorOpen);

    actionTake(left->coin, items->coin);
    actionTake(left->axe, items->axe);
    actionFlip(left->brokenColumn, left->loweredColumn, predicateItem(items->hammer));
    actionMove(left->loweredColumn, minigame);
    actionFlip(left->insertLever, left->insertedLever, predicateItem(items->lever));
    // Moving the lever needs no item. It shifts the king in the main scene and toggles main->hole,
    // the hotspot that leads into the hole scene.
    actionFlip(left->insertedLever, left->leverMoved, {}, actionToggle({main->kingMoved, main->hole}));
    actionTake(left->fire, items->torchFire, predicateItem(items->torch));

    actionTake(right->hammer, items->hammer);
    actionFlip(right->coinBox, right->leverOnFloor, predicateItem(items->coin), actionToggle({right->leverInHand}));
    actionTake(right->leverOnFloor, items->lever);

    // Takes the burning torch, not the plain one from the door, so left->fire has to be used
    // first. The light then brings out both the tube and the slot.
    actionFlip(hole->putHead, hole->statueWithHead, predicateItem(items->torchFire),
               actionToggle({hole->darkness, hole->tube, hole->miniGameSlot}));
    // The drained water leaves the statue's dials free: its partner in the lock's close-up follows.
    actionFlip(hole->tube, hole->tubeBroken, predicateItem(items->axe), actionToggle({door->water, statue->putLock}));
    actionTake(hole->miniGameSlot, items->minigamesloot);

    // Leaves the puzzle as soon as it is solved, then swaps its entrance, loweredColumn, for
    // solvedColumn, so the player can't walk back into a finished puzzle. The same toggle brings
    // up the place for the lever.
    actionRotationInteraction(minigame->rotationPuzzle_sliceCollection, 4, {},
                              actionMultiple({actionPopScene(),
                                              actionToggle({left->loweredColumn, left->solvedColumn, left->insertLever})}),
                              0, false);
    // The dials turn only once the missing first dial is in place.
    actionCombinationLock(statue->lockCollection, statue->lockCollection_sCollection,
                          actionToggle({main->queenMoved, main->crown, statue->solved}), "Combination",
                          predicateEnabled(statue->lock1));
    // Needs two branches finished: the broken tube toggles putLock, and the slot in the hole gives
    // the item. The flip enables lock1, the very object that the lock's predicate above tests.
    actionFlip(statue->putLock, statue->lock1, predicateItem(items->minigamesloot),
               actionToggle({statue->lockBackground}));

    // Comes after the wiring, so the first tap in the main scene finds its actions in place.
    startRoom(main);
}
