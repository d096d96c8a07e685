/*
 * Builds the level's item chain across the main view and its close-ups, then starts in the main
 * view. The slingshot drops a crystal onto the centre table, and the glass won on the right table
 * turns that crystal into the key. The ladders, taken from the painting view, are placed in the
 * main view and lead to the door. Several actions toggle sprites in another view, so a renamed or
 * moved sprite can matter far from where it is drawn.
 */
#include "game/levels/Room6/Room6.h"

#include <utility>

#include "content/levels/Room6/Room6Fireplace.h"
#include "content/levels/Room6/Room6Items.h"
#include "content/levels/Room6/Room6Main.h"
#include "content/levels/Room6/Room6Painting.h"
#include "content/levels/Room6/Room6TableCenter.h"
#include "content/levels/Room6/Room6TableLeft.h"
#include "content/levels/Room6/Room6TableRight.h"
#include "content/levels/Room6/Room6Upper.h"
#include "content/levels/Room6/SoundsRoom6.h"
#include "game/GameMain.h"
#include "sounds/SoundsCommon.h"

Room6::Room6(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom6>(), std::make_shared<SoundsCommon>()});

    const auto items = createScene<Room6Items>();
    const auto main = createScene<Room6Main>();
    const auto fireplace = createScene<Room6Fireplace>();
    const auto painting = createScene<Room6Painting>();
    const auto tableCenter = createScene<Room6TableCenter>();
    const auto tableLeft = createScene<Room6TableLeft>();
    const auto tableRight = createScene<Room6TableRight>();
    const auto upper = createScene<Room6Upper>();

    actionCombination(items->ribbon, items->fork, items->slingshot);
    // The slingshot is the product of the line above, so the nuts fit only after ribbon and fork
    // have been joined.
    actionCombination(items->slingshot, items->nuts, items->slingshotLoaded);

    actionMove(main->lefttable, tableLeft);
    actionMove(main->righttable, tableRight);
    actionMove(main->fireplace, fireplace);
    actionMove(main->painting, painting);
    actionMove(main->centertable, tableCenter);
    // The shot is fired in the main view but its result lies in the centre table's view, where the
    // dropped crystal becomes available for the glass.
    actionFlip(main->chandelier, main->chandelierCut, predicateItem(items->slingshotLoaded),
               actionToggle({tableCenter->crystalDropped}));
    actionFlip(main->placeLadders, main->ladders, predicateItem(items->ladders));
    actionMove(main->ladders, upper);

    // The main view's door is the one shown; the upper view's follows it.
    actionFlip(upper->lockedDoor, main->doorUnlocked, predicateItem(items->key));
    actionExit(upper->doorUnlocked);

    actionDiamond(GameMain::DIAMOND_5, tableLeft->diamond1);
    actionDiamond(GameMain::DIAMOND_6, fireplace->diamond2);
    actionTake(fireplace->corkscrew, items->corkscrew, predicateItem(items->tweezers));

    // Cutting leaves the cut tape in place of the knife spot and toggles the loose rubber tape,
    // which enters the inventory as the ribbon for the slingshot.
    actionFlip(painting->knife, painting->rubbertapeCut, predicateItem(items->knife),
               actionToggle({painting->rubberTape}));
    actionTake(painting->rubberTape, items->ribbon);
    actionTake(painting->laddersStart, items->ladders);

    actionTake(tableCenter->tweezers, items->tweezers);
    actionTake(tableCenter->key, items->key);
    // The crystal flips straight into the key, which the action above lets the player take. The
    // poured potion is toggled with it.
    actionFlip(tableCenter->crystalDropped, tableCenter->key, predicateItem(items->glass),
               actionToggle({tableCenter->potionPoured}));

    actionTake(tableLeft->fork, items->fork);
    actionTake(tableLeft->knife, items->knife);

    actionTake(tableRight->nuts, items->nuts);
    // The three lock sprites are toggled here and again when the lock is solved. The first toggle
    // brings them up with the opened bottle, the second puts them away as the glass appears, so
    // the two lists must name the same locks.
    actionFlip(tableRight->corkscrew, tableRight->potionOpen, predicateItem(items->corkscrew),
               actionToggle({tableRight->lock1, tableRight->lock2, tableRight->lock3}));
    actionCombinationLock(tableRight->lockCollection, tableRight->lockCollection_sCollection,
                          actionToggle({tableRight->specialGlass, tableRight->specialGlassBackground, tableRight->lock1,
                                        tableRight->lock2, tableRight->lock3}));
    actionTake(tableRight->specialGlass, items->glass);

    startRoom(main);
}
