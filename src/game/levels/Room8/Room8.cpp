/*
 * Wires a walled room in which the views unlock one another, and starts in the main view. The
 * plank from the left wall opens the way from the right wall to the back wall, where the bread and
 * the hammer's hilt lie. The bread leads to the scroll on the left wall, and the hammer leads to
 * the bricks on the right wall. Both branches meet again at the window, which needs the placed
 * bricks and the key from the chest.
 */
#include "game/levels/Room8/Room8.h"

#include <utility>

#include "content/levels/Room8/Room8BackWall.h"
#include "content/levels/Room8/Room8Chest.h"
#include "content/levels/Room8/Room8FrontWall.h"
#include "content/levels/Room8/Room8Items.h"
#include "content/levels/Room8/Room8LeftWall.h"
#include "content/levels/Room8/Room8Main.h"
#include "content/levels/Room8/Room8RightWall.h"
#include "content/levels/Room8/Room8Scroll.h"
#include "content/levels/Room8/SoundsRoom8.h"
#include "game/GameMain.h"
#include "sounds/SoundsCommon.h"

Room8::Room8(std::shared_ptr<IPackage> packageBacking, int seed) : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsRoom8>(), std::make_shared<SoundsCommon>()});

    const auto items = createScene<Room8Items>();
    const auto main = createScene<Room8Main>();
    const auto backWall = createScene<Room8BackWall>();
    const auto chest = createScene<Room8Chest>();
    const auto frontWall = createScene<Room8FrontWall>();
    const auto leftWall = createScene<Room8LeftWall>();
    const auto rightWall = createScene<Room8RightWall>();
    const auto scroll = createScene<Room8Scroll>();

    actionCombination(items->hammerHead, items->hammerHilt, items->hammer);
    actionShowZoom(items->scroll, scroll);

    actionMove(main->left, leftWall);
    actionMove(main->right, rightWall);
    actionMove(main->frontWall, frontWall);
    actionMove(main->chest, chest);

    actionTake(backWall->hammerHilt, items->hammerHilt);
    actionTake(backWall->bread, items->bread);
    // The window's lock is toggled by placing the bricks, so the key cannot be used before them.
    // The key's flip then toggles the window sprite that carries the exit.
    actionFlip(backWall->placeBricks, backWall->bricksPlaced, predicateItem(items->bricks),
               actionToggle({backWall->unlockWindow}));
    actionFlip(backWall->unlockWindow, backWall->windowOpen, predicateItem(items->key),
               actionToggle({backWall->window}));
    actionExit(backWall->window);

    // The key is toggled together with the open chest, which keeps it out of reach until the dials
    // match.
    actionCombinationLock(chest->lockCollection, chest->lockCollection_sCollection,
                          actionToggle({chest->chestOpen, chest->key}));
    actionTake(chest->key, items->key);

    actionTake(frontWall->hammerHead, items->hammerHead);

    actionTake(leftWall->plank, items->plank);
    // The bread is traded for the pigeon, and the scroll appears with it. Once taken, the scroll
    // opens as a close-up from the inventory.
    actionFlip(leftWall->putCrumbs, leftWall->pigeon, predicateItem(items->bread), actionToggle({leftWall->scroll}));
    actionTake(leftWall->scroll, items->scroll);
    actionDiamond(GameMain::DIAMOND_7, leftWall->diamond);

    // Placing the plank toggles the spot that leads to the back wall. Everything taken from that
    // view, the bread and the hilt, therefore depends on the plank being placed first.
    actionFlip(rightWall->putPlank, rightWall->plank, predicateItem(items->plank), actionToggle({rightWall->right}));
    actionMove(rightWall->right, backWall);
    // Three blows, the hammer kept selected through the first two and used up by the third.
    actionFlipMultiple(rightWall->bricksCollection, predicateItemMultiUse(items->hammer),
                       actionRemoveItem(items->hammer));
    // The broken wall gives its bricks once.
    actionUse(rightWall->bricks4, actionEnable({rightWall->bricksTaken}), predicateDisabled(rightWall->bricksTaken),
              actionAddItem(items->bricks));

    startRoom(main);
}
