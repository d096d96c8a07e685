/*
 * Checks the other form of the door, where a tap on the closed door offers a gift dialog. Taking
 * the gift completes the diamonds and opens the door with the vault sound, while "later" leaves
 * both the record and the door as they were. The dialog can outlive the door, and must then still
 * work without it.
 */
#include "view/SecretRoom.h"

#include <gtest/gtest.h>

#include "content/layouts/DiamondDoorScreen.h"
#include "DialogTestSupport.h"
#include "content/layouts/GiftDiamondsScreen.h"

namespace {

class SecretRoomTest : public DialogTest, public ::testing::Test {
protected:
    // Gives null when the topmost child of the menu layer is some other view, which is why the
    // first test asserts the result before pressing.
    std::shared_ptr<GiftDiamondsScreen> giftOnTop() const {
        const auto& layer = *menu_->viewMenu();
        return std::dynamic_pointer_cast<GiftDiamondsScreen>(
            layer.getChildAt(static_cast<int>(layer.numChildren()) - 1));
    }
};

TEST_F(SecretRoomTest, ClosedDoorOffersTheGiftAndTakingItOpensTheDoorWithTheVault) {
    for (int id = 0; id < 12; ++id) Save::addDiamondDiscovery(id);
    auto door = open<SecretRoom>();
    EXPECT_TRUE(door->screen()->message->visible());
    press(door->screen()->door);
    const auto gift = giftOnTop();
    ASSERT_TRUE(gift);
    // Offering the gift is silent; the vault sound belongs to taking it.
    EXPECT_EQ(soundsPlayed(SecretRoomDoor::VAULT_SOUND), 0);
    press(gift->takeButton);
    EXPECT_EQ(soundsPlayed(SecretRoomDoor::VAULT_SOUND), 1);
    EXPECT_EQ(topName(), "DiamondDoorScreen");
    EXPECT_TRUE(door->screen()->openDoor->visible());
    EXPECT_FALSE(door->screen()->door->enabled());
    EXPECT_FALSE(door->screen()->message->visible()) << "the request for the scarabs goes with the closed door";
    for (const auto& diamond : door->screen()->diamondCollection) EXPECT_FALSE(diamond->visible());
}

TEST_F(SecretRoomTest, GiftClosedWithLaterChangesNothing) {
    for (int id = 0; id < 12; ++id) Save::addDiamondDiscovery(id);
    auto door = open<SecretRoom>();
    press(door->screen()->door);
    press(giftOnTop()->laterButton);
    EXPECT_EQ(soundsPlayed(SecretRoomDoor::VAULT_SOUND), 0);
    EXPECT_EQ(Save::diamondsCollected(), 12);
    EXPECT_FALSE(door->screen()->openDoor->visible());
    // With twelve collected, sockets 12 and 13 are the border between filled and empty.
    EXPECT_TRUE(door->screen()->diamond12->visible());
    EXPECT_FALSE(door->screen()->diamond13->visible());
}

TEST_F(SecretRoomTest, GiftTakenAfterTheDoorIsGoneTouchesNothing) {
    auto door = open<SecretRoom>();
    press(door->screen()->door);
    const auto gift = giftOnTop();
    // Watching the door weakly proves that it is destroyed before the gift is taken; against a
    // living door the test would show nothing.
    std::weak_ptr<SecretRoom> gone = door;
    menu_->viewMenu()->removeChild(door->view());
    door.reset();
    platform_.runFrame();
    ASSERT_TRUE(gone.expired());
    press(gift->takeButton);
    EXPECT_EQ(soundsPlayed(SecretRoomDoor::VAULT_SOUND), 0);
    // No diamond was added here, yet the gift still fills the record to fifteen. Only the door's
    // part, the vault sound, drops out.
    EXPECT_EQ(Save::diamondsCollected(), 15);
}

}  // namespace
