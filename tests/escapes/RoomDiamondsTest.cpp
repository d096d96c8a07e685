/*
 * Checks how a room reports its diamonds: one event for a new find, none for a diamond already
 * found or marked from outside. The fixture's listener stores the id and location from those
 * events, so an empty list means that nothing was reported. Hiding the sprite and running the
 * completion are checked separately, since both happen with or without a report.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "BlocksRoom.h"
#include "escapes/Inventory.h"
#include "escapes/events/DiamondFoundEvent.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using escapes_test::BlocksRoom;
using escapes_test::tap;

class RoomDiamondsTest : public ::testing::Test {
protected:
    void SetUp() override {
        room->addEventListener(DiamondFoundEvent::FOUND, onFound);
        headless.stage().addChild(room);
    }
    // Puts the hammer straight into the inventory and selects it, which skips finding it; used on
    // the closed box, it brings the diamond into view.
    void openBox() {
        room->inventory()->addItem(room->items->hammer, false);
        room->inventory()->setSelectedItem(room->items->hammer);
        tap(room->hall->boxClosed);
    }

    platform::headless::HeadlessPlatform headless;
    std::shared_ptr<BlocksRoom> room = std::make_shared<BlocksRoom>();
    // Id and location of each report, in order; the location is empty when the find had no target
    // sprite.
    std::vector<std::pair<int, std::optional<platform::Point>>> found;
    platform::EventListener onFound{[this](platform::Event& event) {
        // The cast relies on the listener being registered for DiamondFoundEvent::FOUND alone.
        const auto& diamond = static_cast<DiamondFoundEvent&>(event);
        found.emplace_back(diamond.id, diamond.location);
    }};
};

TEST_F(RoomDiamondsTest, TakingADiamondReportsItOnceAtItsCentre) {
    openBox();
    const auto& diamond = room->hall->diamond;
    // Worked out before the tap, while the diamond is still shown: half its width and height,
    // converted to stage coordinates.
    const platform::Point centre = diamond->localToGlobal({diamond->width() / 2, diamond->height() / 2});
    tap(diamond);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, BlocksRoom::DIAMOND);
    EXPECT_DOUBLE_EQ(found[0].second->x, centre.x);
    EXPECT_DOUBLE_EQ(found[0].second->y, centre.y);
    // The same id again, this time without a sprite: the first report must remain the only one.
    room->actionDiamondFound(BlocksRoom::DIAMOND, nullptr)();
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(RoomDiamondsTest, DiamondFoundBeforeIsShownByItsBoxAndTakenWithoutAReport) {
    room->markDiamondAsFound(BlocksRoom::DIAMOND);
    // Marking must leave the room's sounds switched on.
    EXPECT_FALSE(room->soundsDisabled());
    openBox();
    EXPECT_TRUE(room->hall->diamond->enabled());
    tap(room->hall->diamond);
    EXPECT_FALSE(room->hall->diamond->enabled());
    EXPECT_TRUE(found.empty());
}

TEST_F(RoomDiamondsTest, DiamondTakenAgainStillRunsItsCompletion) {
    int completed = 0;
    const auto& light = room->hall->lampLight;
    room->actionDiamond(5, light, nullptr, [&completed] { ++completed; });
    room->markDiamondAsFound(5);
    // Shown after the marking, since marking hides a diamond that is in view.
    room->actionEnable({light})();
    tap(light);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(light->enabled());
    EXPECT_TRUE(found.empty());
}

TEST_F(RoomDiamondsTest, MarkingHidesAShownDiamondWithoutAReport) {
    room->actionEnable({room->hall->diamond})();
    room->markDiamondAsFound(BlocksRoom::DIAMOND);
    // Marking twice must be harmless and still report nothing.
    room->markDiamondAsFound(BlocksRoom::DIAMOND);
    EXPECT_FALSE(room->hall->diamond->enabled());
    EXPECT_TRUE(room->wasDiamondFound(BlocksRoom::DIAMOND));
    EXPECT_TRUE(found.empty());
}

TEST_F(RoomDiamondsTest, FoundWithoutATargetHasNoLocation) {
    room->actionDiamondFound(9, nullptr)();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].second.has_value());
}

TEST_F(RoomDiamondsTest, DebugTriggerRegistersOnlyInADebuggerRuntime) {
    int solved = 0;
    room->debugTrigger(room->hall->lamp, [&solved] { ++solved; });
    platform::TouchEvent rightClick(platform::TouchEvent::SECONDARY_CLICK, {0, 0});
    room->hall->lamp->dispatchEvent(rightClick);
    EXPECT_EQ(solved, 0);
    headless.host().facts.debuggerRunning = true;
    // Registered a second time because the debugger is looked for at registration. The total of 1
    // shows that the first callback was dropped, not left waiting for the flag.
    room->debugTrigger(room->hall->lamp, [&solved] { ++solved; });
    room->hall->lamp->dispatchEvent(rightClick);
    EXPECT_EQ(solved, 1);
}

}  // namespace
