/*
 * Wires the level's views and items together once, in the constructor, and then opens the main
 * view. Play afterwards runs through the actions registered here. The pliers give the arrow, the
 * dial lock gives access to the bow, and the two joined shoot the strap that lowers the bridge.
 * The views affect each other by toggling sprites of the main view, so progress made in a close-up
 * is seen after the pop back.
 */
#include "game/levels/Room2/Room2.h"

#include <utility>

#include "content/levels/Room2/Room2Down.h"
#include "content/levels/Room2/Room2Drawbridge.h"
#include "content/levels/Room2/Room2Items.h"
#include "content/levels/Room2/Room2LeftStatue.h"
#include "content/levels/Room2/Room2Main.h"
#include "content/levels/Room2/Room2RightStatue.h"
#include "content/levels/Room2/Room2Window.h"
#include "content/levels/Room2/SoundsRoom2.h"
#include "game/GameMain.h"
#include "sounds/SoundsCommon.h"

Room2::Room2(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom2>(), std::make_shared<SoundsCommon>()});

    const auto items = createScene<Room2Items>();
    const auto main = createScene<Room2Main>();
    const auto down = createScene<Room2Down>();
    const auto drawbridge = createScene<Room2Drawbridge>();
    const auto leftStatue = createScene<Room2LeftStatue>();
    const auto rightStatue = createScene<Room2RightStatue>();
    const auto window = createScene<Room2Window>();

    actionCombination(items->bow, items->arrow, items->bowAndArrow);
    actionMove(main->leftStatue, leftStatue);
    actionMove(main->rightStatue, rightStatue);
    // The spyglass only lets the player look: it stays in the inventory, selected.
    actionMove(main->window, window, predicateItemMultiUse(items->scope));
    actionMove(main->bridge, drawbridge, predicateItemMultiUse(items->scope));
    actionMove(main->down, down);
    actionTake(main->bowDown, items->bow);
    actionExit(main->bridgeDown);
    actionTake(down->pliers, items->pliers);
    actionTake(down->scope, items->scope);
    actionDiamond(GameMain::DIAMOND_2, down->diamond);
    // The toggle swaps the raised bridge for the lowered one, which carries the exit, and the pop
    // returns the player to the main view to use it. The raised bridge was also the way into this
    // close-up.
    actionUse(drawbridge->strapRight,
              actionMultiple({actionToggle({main->bridge, main->bridgeDown}), actionPopScene()}),
              predicateItem(items->bowAndArrow));
    actionTake(leftStatue->arrow, items->arrow, predicateItem(items->pliers));
    actionCombinationLock(rightStatue->lockCollection, rightStatue->lockCollection_cCollection,
                          actionMultiple({actionToggle({main->rightStatue, main->bowDown, main->bowUp}),
                                          actionPopScene()}));

    startRoom(main);
}
