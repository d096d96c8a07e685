/*
 * Builds a small room from engine building blocks and registers it as a level. Scenes are created
 * first, then wired to each other, and only then is the room started and the guide line spoken.
 */
#include "BlocksFixtureRoom.h"

#include <string>

#include "tests/fixtures/BlocksDrawer.h"
#include "tests/fixtures/BlocksHall.h"
#include "tests/fixtures/BlocksItems.h"
#include "game/GameMain.h"
#include "game/LevelClasses.h"
#include "sounds/SoundsCommon.h"

BlocksFixtureRoom::BlocksFixtureRoom(std::shared_ptr<IPackage> packageBacking, int seed)
    : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsCommon>()});
    hall_ = createScene<BlocksHall>();
    drawer_ = createScene<BlocksDrawer>();
    items_ = createScene<BlocksItems>();

    actionMove(hall_->drawer, drawer_);
    actionUse(hall_->lamp, actionToggle({hall_->lampLight}));
    // The box opens only when the hammer condition holds, and the hammer comes from the drawer
    // wired below.
    actionFlip(hall_->boxClosed, hall_->boxOpen, predicateItem(items_->hammer));
    actionTake(drawer_->hammer, items_->hammer);
    startRoom(hall_);
    // The first call only builds the action; the second pair of brackets runs it.
    actionActorDeliverLines("blocksWelcome")();
}

void BlocksFixtureRoom::registerForTesting() {
    // The level is found by name, the class prefix followed by 98.
    LevelClasses::addForTesting(GameMain::CLASS_PREFIX + std::to_string(FIXTURE_LEVEL),
                                [](std::shared_ptr<IPackage> packageBacking, int seed) {
                                    return std::make_shared<BlocksFixtureRoom>(std::move(packageBacking), seed);
                                });
}
