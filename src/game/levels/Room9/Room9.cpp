/*
 * Sets up the level around one long recipe, the magic bowl, and starts in the main view. The fire
 * in the pot brings down the cage, the cage's lock gives the feather and the cabinet's key, and
 * the pipes behind the cabinet give the rat tail and the full glass. Joined in the inventory,
 * these make the bowl whose close-up leads to the door. The views pass progress on by toggling
 * each other's sprites.
 */
#include "game/levels/Room9/Room9.h"

#include <utility>

#include "content/levels/Room9/Room9BirdCage.h"
#include "content/levels/Room9/Room9Book.h"
#include "content/levels/Room9/Room9BowlMagicZoom.h"
#include "content/levels/Room9/Room9Cabinet.h"
#include "content/levels/Room9/Room9Door.h"
#include "content/levels/Room9/Room9Items.h"
#include "content/levels/Room9/Room9Lock.h"
#include "content/levels/Room9/Room9Main.h"
#include "content/levels/Room9/Room9Pipes.h"
#include "content/levels/Room9/Room9Pot.h"
#include "content/levels/Room9/Room9Wood.h"
#include "content/levels/Room9/SoundsRoom9.h"
#include "game/GameMain.h"
#include "sounds/SoundsCommon.h"

namespace {

// The swap puzzle's own part of its seed; the room adds the level number.
constexpr int PIPES_SEED = 2308;

}  // namespace

Room9::Room9(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom9>(), std::make_shared<SoundsCommon>()});

    const auto items = createScene<Room9Items>();
    const auto main = createScene<Room9Main>();
    const auto birdCage = createScene<Room9BirdCage>();
    const auto book = createScene<Room9Book>();
    const auto bowlZoom = createScene<Room9BowlMagicZoom>();
    const auto cabinet = createScene<Room9Cabinet>();
    const auto door = createScene<Room9Door>();
    const auto lock = createScene<Room9Lock>();
    const auto pipes = createScene<Room9Pipes>();
    const auto pot = createScene<Room9Pot>();
    const auto wood = createScene<Room9Wood>();

    actionCombination(items->rock, items->rockTwo, items->spark);
    // The bowl takes its ingredients in a fixed order, feather, rat tail, then full glass, because
    // each combination starts from the product of the one before. A bowl with just the feather has
    // no combination with the glass here.
    actionCombination(items->bowl, items->feather, items->bowlFeather);
    actionCombination(items->bowlFeather, items->ratTail, items->bowlRatFeather);
    actionCombination(items->bowlRatFeather, items->fullGlass, items->bowlMagicZoom);
    actionShowZoom(items->bowlMagicZoom, bowlZoom);

    actionMove(main->wood, wood);
    actionMove(main->book, book);
    actionMove(main->pot, pot);
    actionMove(main->cabinet, cabinet);
    actionMove(main->birdCage, birdCage);

    // Pulling off the rag uncovers the closed cage, and that sprite is the way to the lock view.
    actionFlip(birdCage->rag, birdCage->cageClosed);
    actionTake(birdCage->key, items->key);
    actionTake(birdCage->feather, items->feather);
    actionMove(birdCage->cageClosed, lock);

    // From the door view there is no way back.
    actionMove(bowlZoom->bowl, door, {}, false, {}, {}, true);

    actionFlip(cabinet->drawer, cabinet->openDrawer, {}, actionToggle({cabinet->blower}));
    actionTake(cabinet->blower, items->blower);
    actionTake(cabinet->rockTwo, items->rockTwo);
    actionFlip(cabinet->cabinetDoor, cabinet->openCabinet, predicateItem(items->key));
    actionTake(cabinet->bowl, items->bowl);
    actionMove(cabinet->openCabinet, pipes);

    actionExit(door->hole);

    // The pop returns to the cage view, where the closed cage is toggled away and the key and
    // feather come up. With the closed cage gone, so is the way back to the solved lock.
    actionCombinationLock(lock->lockCollection, lock->lockCollection_sCollection,
                          actionMultiple({actionPopScene(),
                                          actionToggle({birdCage->cageClosed, birdCage->key, birdCage->feather})}));

    // Solving the pipes swaps the empty glass for the full one, which the next action lets the
    // player take. No condition guards the puzzle.
    actionSwapInteraction(pipes->elementCollection, pipes->marker, {}, actionToggle({pipes->glass, pipes->fullGlass}),
                          PIPES_SEED);
    actionTake(pipes->fullGlass, items->fullGlass);
    actionTake(pipes->ratTail, items->ratTail);

    // The fire is built in three strict steps: logs, then the spark from the two rocks, then the
    // blower. Each flip produces the sprite the next one needs, and the last also toggles the
    // lowered cage and the rag in the bird cage view.
    actionFlip(pot->putLogs, pot->logsPot, predicateItem(items->logs));
    actionFlip(pot->logsPot, pot->fire, predicateItem(items->spark));
    actionFlip(pot->fire, pot->fireStrong, predicateItem(items->blower), actionToggle({pot->cageDown, birdCage->rag}));

    actionFlip(wood->appleBox, wood->appleBoxMoved, {}, actionToggle({wood->logs}));
    actionTake(wood->logs, items->logs);
    actionTake(wood->rock, items->rock);
    actionDiamond(GameMain::DIAMOND_8, wood->diamond);

    startRoom(main);
}
