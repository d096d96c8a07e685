/*
 * Checks the debugging buttons laid over a level: their place on the screen, that skipping ends
 * the room, and that deleting the save leaves the room running. A small room that starts its scene
 * as it is built stands in for a level, so no road or menu is needed.
 */
#include "view/LevelDebug.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/fixtures/FixtureMain.h"
#include "core/Configuration.h"
#include "escapes/Room.h"
#include "menu/ShellTestSupport.h"
#include "platform/events/TouchEvent.h"
#include "save/Save.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

using shell_test::press;

class DebugRoom : public Room {
public:
    // The scene is started here, so a room is already running when a test gets it.
    DebugRoom() : Room(std::make_shared<EmptyPackage>(), 1, true) { startRoom(createScene<FixtureMain>()); }
};

class LevelDebugTest : public shell_test::ShellTest {
protected:
    LevelDebugTest() {
        Configuration::screenWidth = 1280;
        Configuration::screenHeight = 720;
    }
};

TEST_F(LevelDebugTest, ButtonsStandInTheBottomRightCornerOfTheScreen) {
    // No room is needed to read the buttons' places.
    LevelDebug debug(nullptr);
    // On the 1280 x 720 screen the skip button begins 100 from the right edge and 50 from the
    // bottom, with the delete button 150 further left.
    EXPECT_EQ(debug.skipButton()->x(), 1180);
    EXPECT_EQ(debug.skipButton()->y(), 670);
    EXPECT_EQ(debug.deleteSaveButton()->x(), 1030);
    EXPECT_EQ(debug.deleteSaveButton()->y(), 670);
    EXPECT_EQ(debug.skipButton()->width(), LevelDebug::BUTTON_WIDTH);
}

TEST_F(LevelDebugTest, SkipLevelFinishesTheRoomAsItsExitWould) {
    auto room = std::make_shared<DebugRoom>();
    int finished = 0;
    room->addEventListener(Room::ROOM_FINISHED, [&](platform::Event&) { ++finished; });
    auto debug = std::make_shared<LevelDebug>(room);
    headless.stage().addChild(debug);
    // 20 to the right of and 20 below the skip button's corner at (1180, 670), so the touch lands
    // on it.
    headless.stage().injectTouchDown({1200, 690});
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(room->finished());
}

TEST_F(LevelDebugTest, DeleteSaveResetsTheRecordAndTheLevelGoesOn) {
    Save::load();
    Save::makeLevelFinished(4);
    auto room = std::make_shared<DebugRoom>();
    LevelDebug debug(room);
    press(*debug.deleteSaveButton());
    EXPECT_FALSE(Save::isLevelFinished(4));
    EXPECT_FALSE(room->finished());
}

}  // namespace
