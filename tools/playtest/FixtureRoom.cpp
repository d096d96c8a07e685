/*
 * Builds a small room by hand from click handlers and registers it as a level. The hall's door
 * leads to a close-up, whose handle gives a key; the chest and the diamond only change what is
 * enabled.
 */
#include "FixtureRoom.h"

#include <string>

#include "tests/fixtures/FixtureCloseup.h"
#include "tests/fixtures/FixtureItems.h"
#include "tests/fixtures/FixtureMain.h"
#include "escapes/Inventory.h"
#include "escapes/SceneStack.h"
#include "game/GameMain.h"
#include "game/LevelClasses.h"
#include "sounds/SoundsCommon.h"

FixtureRoom::FixtureRoom(std::shared_ptr<IPackage> packageBacking, int seed)
    : Room(std::move(packageBacking), seed, true) {
    setSoundHandlers({std::make_shared<SoundsCommon>()});
    main_ = createScene<FixtureMain>();
    closeup_ = createScene<FixtureCloseup>();
    items_ = createScene<FixtureItems>();

    // The close-up is pushed over the main scene, which stays below it on the stack.
    assignClickEvent(main_->door, [this] { sceneStack()->push(closeup_); });
    assignClickEvent(main_->chestClosed, [this] {
        // Closed and open chest are separate sprites, so both states change together.
        changeEnabledState(main_->chestClosed, false);
        changeEnabledState(main_->chestOpen, true);
    });
    assignClickEvent(main_->diamond, [this] { changeEnabledState(main_->diamond, false); });
    assignClickEvent(closeup_->handle, [this] {
        // Disabled before the key is added, so the handle gives it only once.
        changeEnabledState(closeup_->handle, false);
        inventory()->addItem(items_->key);
    });
    startRoom(main_);
}

void FixtureRoom::registerForTesting() {
    // The class prefix followed by 99 is the name this room is built under.
    LevelClasses::addForTesting(GameMain::CLASS_PREFIX + std::to_string(FIXTURE_LEVEL),
                                [](std::shared_ptr<IPackage> packageBacking, int seed) {
                                    return std::make_shared<FixtureRoom>(std::move(packageBacking), seed);
                                });
}
