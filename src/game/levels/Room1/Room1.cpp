/*
 * Wires the tutorial as one long chain inside the constructor. The end of a spoken line toggles a
 * marker or a state, that state lets a hotspot be used, and using the hotspot starts the next
 * line. Progress lives in the markers' shown states and in four booleans, which the predicates
 * read at the moment of a tap. Since the steps flip states instead of setting them, a step that
 * ran twice or out of turn would close what it should open, which is why many are wrapped in
 * actionOnce or guarded by a marker.
 */
#include "game/levels/Room1/Room1.h"

#include <utility>

#include "content/levels/Room1/Room1Chest.h"
#include "content/levels/Room1/Room1Horse.h"
#include "content/levels/Room1/Room1House.h"
#include "content/levels/Room1/Room1Items.h"
#include "content/levels/Room1/Room1Main.h"
#include "content/levels/Room1/Room1Well.h"
#include "content/levels/Room1/SoundsRoom1.h"
#include "escapes/HintMarker.h"
#include "game/GameMain.h"
#include "sounds/SoundsCommon.h"

Room1::Room1(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom1>(), std::make_shared<SoundsCommon>()});

    const auto items = createScene<Room1Items>();
    const auto main = createScene<Room1Main>();
    const auto chest = createScene<Room1Chest>();
    const auto horse = createScene<Room1Horse>();
    const auto house = createScene<Room1House>();
    const auto well = createScene<Room1Well>();

    const StateBooleanPtr codeFound = createStateBoolean(false);
    // Kept apart from markerMainWindow because the two end at different times: the marker goes out
    // on the first visit to the house, while the window must stay open for later visits.
    // canVisitChest stands beside markerMainChest for the same reason.
    const StateBooleanPtr canFindCode = createStateBoolean(false);
    const StateBooleanPtr canVisitChest = createStateBoolean(false);
    // Set by takeSaddle, to tell the second stage at the horse from the first, when it was given
    // water.
    const StateBooleanPtr isExit = createStateBoolean(false);

    // A marker's shown state also opens the hotspot it points at.
    const HintMarkerPtr markerMainWell = HintMarker::create(main->well);
    const HintMarkerPtr markerWellBucket = HintMarker::create(well->bucket);
    const HintMarkerPtr markerWellRope = HintMarker::create(well->rope);
    // Toggled three times in a run: horseLine shows it for the water, waterDone hides it, and
    // takeSaddle shows it again for the saddle. Adding or dropping one toggle would invert the
    // later stages.
    const HintMarkerPtr markerMainHorse = HintMarker::create(main->horse);
    const HintMarkerPtr markerMainChest = HintMarker::create(main->chest);
    const HintMarkerPtr markerItemRope = HintMarker::create(items->rope);
    const HintMarkerPtr markerItemBucket = HintMarker::create(items->bucket);
    const HintMarkerPtr markerChestDiamond = HintMarker::create(chest->diamond);
    const HintMarkerPtr markerChestSaddle = HintMarker::create(chest->saddle);
    const HintMarkerPtr markerHorseSaddle = HintMarker::create(horse->saddle);
    const HintMarkerPtr markerMainWindow = HintMarker::create(main->window);

    // The guide's lines, last stage first: each runs the next one.
    const Action outroB = actionActorDeliverLines("gravemont2OutroB", false, actionToggle({markerHorseSaddle}));
    const Action outroA = actionActorDeliverLines("gravemont2OutroA", true, outroB);
    const Action putSaddle = actionActorDeliverLines("gravemont2PutSaddle", false, actionBackButtonState(false));
    // Follows the diamond. One toggle hides the diamond's marker, opens the saddle and the horse,
    // and sets isExit, so the next visit to the horse is the one for the saddle.
    const Action takeSaddle = actionActorDeliverLines(
        "gravemont2TakeSaddle", false, actionToggle({markerChestSaddle, markerChestDiamond, markerMainHorse, isExit}));
    const Action chestDiamond =
        actionActorDeliverLines("gravemont2ChestDiamond", false, actionToggle({markerChestDiamond}));
    const Action enterCombination = actionActorDeliverLines("gravemont2EnterCombination", false);
    const Action combinationFound =
        actionActorDeliverLines("gravemont2CombinationFound", false, actionToggle({codeFound}));
    const Action chestLocked =
        actionActorDeliverLines("gravemont2ChestLocked", false, actionToggle({canFindCode, markerMainWindow}));
    const Action chestLine = actionActorDeliverLines("gravemont2Chest", false);
    const Action waterDone = actionActorDeliverLines("gravemont2WaterDone", false,
                                                     actionToggle({canVisitChest, markerMainHorse, markerMainChest}));
    const Action giveWater = actionActorDeliverLines("gravemont2GiveWater", false);
    // Closes the well and opens the horse together. It also switches on the back button, which has
    // been off since the start of the room, so the player can leave the well only now that the
    // bucket is full.
    const Action horseLine = actionActorDeliverLines(
        "gravemont2Horse", false,
        actionMultiple({actionToggle({markerMainHorse, markerMainWell}), actionBackButtonState(true)}));
    const Action useDone = actionActorDeliverLines("gravemont2UseDone", false, horseLine);
    const Action use = actionActorDeliverLines("gravemont2Use", false);
    const Action combine = actionActorDeliverLines("gravemont2Combine", false);
    const Action pickup =
        actionActorDeliverLines("gravemont2Pickup", false, actionToggle({markerWellBucket, markerWellRope}));
    const Action water = actionActorDeliverLines("gravemont2Water", false, actionToggle({markerMainWell}));
    const Action intro = actionActorDeliverLines("gravemont2Intro", true, water);

    actionCombination(items->bucket, items->rope, items->bucketRope, use);
    // Both lines are tied to the same move. giveWater belongs to the first visit; putSaddle is
    // held back by isExit until the saddle stage.
    actionMove(main->horse, horse, predicateEnabled(markerMainHorse), false,
               actionMultiple({actionOnce(giveWater), actionOnce(putSaddle, predicateEnabled(isExit))}),
               actionOnce(chestLine));
    actionMove(main->window, house, predicateEnabled(canFindCode), false, actionOnce(actionToggle({markerMainWindow})));
    // The first visit finds the chest locked, hides its marker and sends the player to the window.
    // enterCombination waits for codeFound, which the opened window in the house sets.
    actionMove(main->chest, chest, predicateEnabled(canVisitChest), false,
               actionMultiple({actionOnce(actionMultiple({chestLocked, actionToggle({markerMainChest})})),
                               actionOnce(enterCombination, predicateEnabled(codeFound))}));
    actionMove(main->well, well, predicateEnabled(markerMainWell), false, actionOnce(pickup));
    // The open chest shows the diamond and the saddle at once, but each still needs its own marker
    // before it can be taken, so the diamond goes first. The back button stays off until the
    // saddle is taken; leaving earlier would strand the player without it.
    actionCombinationLock(chest->lockCollection, chest->lockCollection_sCollection,
                          actionMultiple({actionToggle({chest->chestOpen, chest->diamond, chest->saddle, chest->lock1,
                                                        chest->lock2, chest->lock3, chest->lock4}),
                                          chestDiamond, actionBackButtonState(false)}),
                          "Combination", predicateEnabled(codeFound), false);
    actionTake(chest->saddle, items->saddle, predicateEnabled(markerChestSaddle),
               actionMultiple({actionToggle({markerChestSaddle}), actionBackButtonState(true)}));
    actionDiamond(GameMain::DIAMOND_1, chest->diamond, predicateEnabled(markerChestDiamond), takeSaddle);
    actionFlip(horse->putWater, horse->horseDown, predicateItem(items->bucketFilled), waterDone);
    actionFlip(horse->horseDown, horse->saddle, predicateItem(items->saddle), outroA);
    actionExit(horse->saddle, predicateEnabled(markerHorseSaddle));
    actionFlip(house->closedWindow, house->windowOpen, {}, combinationFound);
    // Needs the bucket and rope already combined. The filled bucket then starts useDone, which
    // leads on to the horse.
    actionTake(well->well, items->bucketFilled, predicateItem(items->bucketRope), useDone);

    // Runs on the second take only, whichever well item that is: a take hides its object first.
    const Action actionBothItemsTaken = actionMultiple(
        {combine, actionToggle({markerItemRope, markerItemBucket})},
        predicateMultiple({well->rope, well->bucket},
                          [this](const std::shared_ptr<IFlippable>& item) { return predicateDisabled(item); }));
    // Hides its own marker, then tries the shared step. If the rope goes first, the bucket is
    // still enabled and nothing more happens; taking the bucket then starts combine.
    actionTake(well->rope, items->rope, predicateEnabled(markerWellRope),
               actionMultiple({actionToggle({markerWellRope}), actionBothItemsTaken}));
    actionTake(well->bucket, items->bucket, predicateEnabled(markerWellBucket),
               actionMultiple({actionToggle({markerWellBucket}), actionBothItemsTaken}));

    startRoom(main);
    intro();
    // The second pair of parentheses runs the action now; without it the action would be built and
    // dropped. The button comes back with horseLine.
    actionBackButtonState(false)();
}
