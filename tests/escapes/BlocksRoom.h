#pragma once

// A small room wired with the building blocks, for the tests of the blocks
// and of the replay: a hall with a locked door, a box that needs the hammer
// and hides a diamond, a lamp, a portrait that redirects to the lamp, a note,
// a hint, a bell that pauses, and a drawer close-up with the hammer and the
// two parts of the key, which combine in the inventory.

#include <memory>
#include <string>
#include <vector>

#include "tests/fixtures/BlocksDrawer.h"
#include "tests/fixtures/BlocksHall.h"
#include "tests/fixtures/BlocksItems.h"
#include "TapSupport.h"
#include "escapes/Room.h"
#include "language/Language.h"
#include "sounds/SoundsCommon.h"
#include "util/Duration.h"
#include "util/Transition.h"
#include "util/packageFormats/EmptyPackage.h"

namespace escapes_test {

// The lines of the room's guide.
inline void useBlocksLanguage() {
    Language::shared().addLanguage("English",
                                   "blocksWelcome_1: Welcome\nblocksWelcome_2: Look around\n"
                                   "blocksHint: The box needs force\n");
    Language::shared().setActiveLanguage("English");
}

class BlocksRoom : public Room {
public:
    static constexpr int DIAMOND = 3;

    BlocksRoom() : Room(std::make_shared<EmptyPackage>(), 7, true) {
        setSoundHandlers({std::make_shared<SoundsCommon>()});
        hall = createScene<BlocksHall>();
        drawer = createScene<BlocksDrawer>();
        items = createScene<BlocksItems>();
        boxOpened = createStateBoolean(false);

        actionFlip(hall->doorLocked, hall->doorOpen, predicateItem(items->key));
        actionExit(hall->doorOpen);
        actionMove(hall->drawer, drawer);
        actionFlip(hall->boxClosed, hall->boxOpen, predicateItem(items->hammer), actionToggle({hall->diamond, boxOpened}));
        actionDiamond(DIAMOND, hall->diamond);
        actionUse(hall->lamp, actionToggle({hall->lampLight}));
        actionRedirect(hall->portrait, hall->lamp);
        actionTake(hall->note, items->note);
        actionRemove(hall->hint, actionActorDeliverLines("blocksHint"));
        actionUse(hall->bell, [this] { ringBell(); });

        actionTake(drawer->hammer, items->hammer);
        actionTake(drawer->keyPart1, items->keyPart1);
        actionTake(drawer->keyPart2, items->keyPart2);
        actionUse(drawer->closeButton, actionPopScene());
        actionCombination(items->keyPart1, items->keyPart2, items->key);

        startRoom(hall);
        actionActorDeliverLines("blocksWelcome")();
    }

    using Room::actionDiamond;
    using Room::debugTrigger;
    using Room::evaluatePredicate;
    using Room::retractLastTap;

    // The flag beside the documents, for the round trip's extra state.
    static std::vector<std::string> flags(BlocksRoom& room) {
        return {"boxOpened " + std::to_string(room.boxOpened->enabled()),
                "bellPaused " + std::to_string(room.bellPaused)};
    }

    std::shared_ptr<BlocksHall> hall;
    std::shared_ptr<BlocksDrawer> drawer;
    std::shared_ptr<BlocksItems> items;
    StateBooleanPtr boxOpened;
    bool bellPaused = false;
    // Off: a tap during the pause is ignored but stays in the stream.
    bool retractsPausedTaps = true;

private:
    // A timed block: the bell rings for a while and ignores taps meanwhile.
    void ringBell() {
        if (bellPaused) {
            if (retractsPausedTaps) retractLastTap();
            return;
        }
        bellPaused = true;
        changeEnabledState(hall->bellRinging, !hall->bellRinging->enabled());
        Transition::delay(Duration::sequenceBlink(), [this] { bellPaused = false; });
    }
};

}  // namespace escapes_test
