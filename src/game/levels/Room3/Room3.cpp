/*
 * Registers a chain of puzzles in which each prize is the tool for a later step, then starts in
 * the main view. The letter opener and the letter make the opened letter, the chest's lock yields
 * the gear, the gear in the clock yields the key, and the key opens the door upstairs. The chest
 * is reached through the upstairs view.
 */
#include "game/levels/Room3/Room3.h"

#include <utility>

#include "content/levels/Room3/Room3Chest.h"
#include "content/levels/Room3/Room3Clock.h"
#include "content/levels/Room3/Room3Items.h"
#include "content/levels/Room3/Room3LetterZoom.h"
#include "content/levels/Room3/Room3Main.h"
#include "content/levels/Room3/Room3Table.h"
#include "content/levels/Room3/Room3Upstairs.h"
#include "content/levels/Room3/SoundsRoom3.h"
#include "sounds/SoundsCommon.h"

Room3::Room3(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom3>(), std::make_shared<SoundsCommon>()});

    const auto items = createScene<Room3Items>();
    const auto main = createScene<Room3Main>();
    const auto chest = createScene<Room3Chest>();
    const auto clock = createScene<Room3Clock>();
    const auto letterZoom = createScene<Room3LetterZoom>();
    const auto table = createScene<Room3Table>();
    const auto upstairs = createScene<Room3Upstairs>();

    actionCombination(items->letterOpener, items->letter, items->letterOpened);
    actionShowZoom(items->letterOpened, letterZoom);
    actionMove(main->upstairs, upstairs);
    actionMove(main->table, table);
    actionMove(main->clock, clock);
    // The gear is toggled together with the open chest, so it can be taken once the dials are
    // right.
    actionCombinationLock(chest->lockCollection, chest->lockCollection_aCollection,
                          actionToggle({chest->chestOpen, chest->gear}));
    actionTake(chest->gear, items->gear);
    actionFlip(clock->faceOpen, clock->gearPlaced, predicateItem(items->gear), actionToggle({clock->key}));

    // The circles and the open face go into one list so that a single toggle swaps them when the
    // sequence is solved. The lock's indices count from 0, so 1, 3, 7, 5 stand for circle2,
    // circle4, circle8 and circle6.
    Flippables circlesAndFace(clock->circleCollection.begin(), clock->circleCollection.end());
    circlesAndFace.push_back(clock->faceOpen);
    // circle2, circle4, circle8, circle6 as the last four presses.
    actionSequenceLock(clock->circleCollection, {1, 3, 7, 5}, actionToggle(circlesAndFace), {},
                       clock->blinkCollection, 1);

    actionTake(clock->key, items->key);
    actionFlip(table->stuff, table->stuffMoved, {}, actionToggle({table->letterOpener}));
    actionTake(table->letterOpener, items->letterOpener);
    actionMove(upstairs->chest, chest);
    actionTake(upstairs->letter, items->letter);
    actionFlip(upstairs->closedDoor, upstairs->doorOpen, predicateItem(items->key));
    actionExit(upstairs->doorOpen);

    startRoom(main);
}
