/*
 * Sets up the tomb level, where two key parts join into the circle that powers the tomb's button
 * panel, and starts in the main view. One part lies behind the skeleton, the other in a box that
 * opens after three swap puzzles. The solved panel gives access to the key for the door. The
 * candle serves a side step, lighting the map on the paper.
 */
#include "game/levels/Room5/Room5.h"

#include <memory>
#include <utility>

#include "content/levels/Room5/Room5Door.h"
#include "content/levels/Room5/Room5Items.h"
#include "content/levels/Room5/Room5Main.h"
#include "content/levels/Room5/Room5Paper.h"
#include "content/levels/Room5/Room5Statue.h"
#include "content/levels/Room5/Room5StatueBase.h"
#include "content/levels/Room5/Room5Tomb.h"
#include "content/levels/Room5/Room5TombOpen.h"
#include "content/levels/Room5/SoundsRoom5.h"
#include "game/GameMain.h"
#include "sounds/SoundsCommon.h"

Room5::Room5(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom5>(), std::make_shared<SoundsCommon>()});

    const auto items = createScene<Room5Items>();
    const auto main = createScene<Room5Main>();
    const auto door = createScene<Room5Door>();
    const auto paper = createScene<Room5Paper>();
    const auto statue = createScene<Room5Statue>();
    const auto statueBase = createScene<Room5StatueBase>();
    const auto tomb = createScene<Room5Tomb>();
    const auto tombOpen = createScene<Room5TombOpen>();

    actionCombination(items->keyPart1, items->keyPart2, items->circle);
    actionCombination(items->handle, items->pick, items->screwdriver);
    actionShowZoom(items->paper, paper);

    actionMove(main->door, door);
    actionMove(main->statue, statue);
    actionMove(main->tomb, tomb);

    actionFlip(door->closedDoor, door->openDoor, predicateItem(items->key));
    actionExit(door->openDoor);
    actionTake(door->paper, items->paper);
    actionTake(door->candle, items->candle);
    actionDiamond(GameMain::DIAMOND_4, door->diamond);

    actionFlip(paper->keyMap, paper->keyMapLit, predicateItem(items->candle));

    actionTake(statue->pick, items->pick);
    // The skeleton gives way to the key part itself, so the flip's target is also the sprite taken
    // in the next action.
    actionFlip(statue->skeleton, statue->keyPart2);
    actionTake(statue->keyPart2, items->keyPart2);
    actionMove(statue->base, statueBase);

    // One blow changes two views: the closed cover here and the open cover on the statue. The
    // shield puzzles are gated on coverClosed being disabled, so this step must come before them.
    actionFlip(statueBase->breakCover, nullptr, predicateItem(items->screwdriver),
               actionToggle({statueBase->coverClosed, statue->coverOpen}));
    actionTake(statueBase->keyPart1, items->keyPart1);

    // The box opens once the third shield set is back in order, whichever it is.
    const auto counter = std::make_shared<int>(0);
    const Action openBox = actionToggle({statueBase->boxDoorOpen, statueBase->keyPart1});
    // The three puzzles share one counter, held by a shared pointer that the lambda copies so that
    // it outlives the constructor. Solving red, then green, then blue counts 1, 2, 3, and the box
    // opens on 3. The count relies on each puzzle reporting its solution once, and the exact
    // comparison keeps a later call from toggling the box again.
    const Action customAction3Solved = [openBox, counter] {
        if (++*counter == 3) openBox();
    };
    const Predicate coverBroken = predicateDisabled(statueBase->coverClosed);
    actionSwapInteraction(statueBase->greenShieldCollection, statueBase->marker, coverBroken, customAction3Solved, 100);
    actionSwapInteraction(statueBase->redShieldCollection, statueBase->marker, coverBroken, customAction3Solved, 200);
    actionSwapInteraction(statueBase->blueShieldCollection, statueBase->marker, coverBroken, customAction3Solved, 300);

    actionMove(tomb->bottom, tombOpen);
    actionTake(tomb->key, items->key);
    actionTake(tomb->handle, items->handle);

    actionFlip(tombOpen->placeCircle, tombOpen->circle, predicateItem(items->circle),
               actionToggle({tombOpen->button1, tombOpen->button2, tombOpen->button3, tombOpen->button4}));
    // The indices count from 0, so 3, 1, 0, 2 are buttons 4, 2, 1 and 3. Solving toggles the
    // tomb's bottom, which was the way in here, along with its open top and the key, then pops
    // back to the tomb view.
    actionRotationSequence(tombOpen->buttonCollection, tombOpen->circle, {3, 1, 0, 2}, {},
                           actionMultiple({actionToggle({tomb->bottom, tomb->tombTopOpen, tomb->key}),
                                           actionPopScene()}));

    startRoom(main);
}
