/*
 * Checks the in-game diamond door against the saved discoveries: which sockets are filled, when
 * the door stands open, and how the open door leads to level 666. Each test fills the save, opens
 * the door over it and presses buttons on its screen. Level requests come back through the
 * callback given to DialogTest, but only once the road's fade has run. Trace lines are gathered
 * through a sink that lasts as long as the fixture.
 */
#include "view/SecretRoomInGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/layouts/DiamondDoorScreen.h"
#include "DialogTestSupport.h"
#include "content/layouts/LoadSaveScreen.h"
#include "platform/Trace.h"

namespace {

// Ids run from 0, so collect(14) records 0 to 13 and a later id 14 is the fifteenth discovery.
void collect(int diamonds) {
    for (int id = 0; id < diamonds; ++id) Save::addDiamondDiscovery(id);
}

// Numbers are one-based: index 0 of the collection reads as 1, so the result compares directly
// with upTo.
std::vector<int> filledSockets(const DiamondDoorScreen& screen) {
    std::vector<int> filled;
    for (size_t i = 0; i < screen.diamondCollection.size(); ++i) {
        if (screen.diamondCollection[i]->visible()) filled.push_back(static_cast<int>(i) + 1);
    }
    return filled;
}

// upTo(0) is empty, which stands for a door with no socket filled.
std::vector<int> upTo(int n) {
    std::vector<int> numbers;
    for (int i = 1; i <= n; ++i) numbers.push_back(i);
    return numbers;
}

class SecretRoomInGameTest : public DialogTest, public ::testing::Test {
protected:
    // requestedLevels_ is built after the DialogTest base, so the callback may run only once the
    // members exist.
    SecretRoomInGameTest() : DialogTest([this](int level, auto, auto) { requestedLevels_.push_back(level); }) {
        platform::setTraceSink([this](const std::string& line) { traces_.push_back(line); });
    }
    // The sink captures this, so it is replaced before the members go; otherwise a later trace
    // would write to a destroyed vector.
    ~SecretRoomInGameTest() override { platform::setTraceSink({}); }

    // Lets the road's black screen fade in, after which it asks for the level.
    void letTheLevelStart() { platform_.advance(300); }

    std::vector<std::string> traces_;
    std::vector<int> requestedLevels_;
};

TEST_F(SecretRoomInGameTest, DoorShowsTheCollectedScarabs) {
    // 14 and 15 sit on both sides of the opening threshold. At 15 the sockets are empty again, so
    // the expected list is empty and not 1 to 15.
    struct {
        int diamonds;
        bool open;
    } cases[] = {{0, false}, {1, false}, {14, false}, {15, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diamonds);
        // One fixture serves every case, so the record is emptied to keep a case from leaning on
        // the diamonds of the one before.
        Save::resetForTests();
        collect(c.diamonds);
        auto door = open<SecretRoomInGame>();
        const auto& screen = *door->screen();
        EXPECT_EQ(filledSockets(screen), c.open ? std::vector<int>{} : upTo(c.diamonds));
        EXPECT_EQ(screen.openDoor->visible(), c.open);
        EXPECT_EQ(screen.door->enabled(), !c.open);
        EXPECT_EQ(screen.message->visible(), !c.open);
        // 194/255 is about 0.761. The tolerance of 0.001 is below one alpha step of 1/255, about
        // 0.004, so a neighbouring value fails.
        EXPECT_NEAR(screen.diamond1->alpha(), 194.0 / 255, 1e-3);
    }
}

TEST_F(SecretRoomInGameTest, ClosedDoorTapBelowFifteenWritesTheLogLineAndChangesNothing) {
    collect(3);
    auto door = open<SecretRoomInGame>();
    press(door->screen()->door);
    // The whole list is compared, so an extra trace line from opening the door would fail too.
    EXPECT_EQ(traces_, std::vector<std::string>{"click open door"});
    EXPECT_EQ(filledSockets(*door->screen()), upTo(3));
    EXPECT_FALSE(door->screen()->openDoor->visible());
    EXPECT_EQ(soundsPlayed(SecretRoomDoor::VAULT_SOUND), 0);
}

TEST_F(SecretRoomInGameTest, ClosedDoorTapAtFifteenPlaysTheVaultOnceAndOpensTheDoor) {
    collect(14);
    auto door = open<SecretRoomInGame>();
    // The door was opened with 14 and shows closed. The press itself has to notice the fifteenth
    // diamond.
    Save::addDiamondDiscovery(14);
    press(door->screen()->door);
    EXPECT_EQ(soundsPlayed(SecretRoomDoor::VAULT_SOUND), 1);
    EXPECT_TRUE(door->screen()->openDoor->visible());
    EXPECT_FALSE(door->screen()->door->enabled());
    EXPECT_TRUE(filledSockets(*door->screen()).empty());
    // The request for the scarabs goes with the closed door.
    EXPECT_FALSE(door->screen()->message->visible());
}

TEST_F(SecretRoomInGameTest, OpenDoorStartsTheSecretLevel) {
    collect(15);
    auto door = open<SecretRoomInGame>();
    press(door->screen()->openDoor);
    // The flag is checked before the fade runs: opening is recorded by the press, while the level
    // is requested later.
    EXPECT_TRUE(Save::getSecretRoomOpened());
    letTheLevelStart();
    EXPECT_EQ(requestedLevels_, std::vector<int>{666});
}

TEST_F(SecretRoomInGameTest, StoredReplayOfTheSecretLevelAsksFirst) {
    struct {
        const char* choice;
        std::vector<int> levels;
        bool replayKept;
    } cases[] = {{"back", {}, true}, {"reset", {666}, false}, {"load", {666}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        Save::resetForTests();
        // Without this the requests would add up, and the load case would see 666 twice.
        requestedLevels_.clear();
        collect(15);
        // This replay is what makes the open door ask; in the test above, without one, the level
        // starts directly.
        Save::storeRoomReplay(666, {1, 2, 2, 3});
        auto door = open<SecretRoomInGame>();
        press(door->screen()->openDoor);
        ASSERT_EQ(topName(), "LoadSaveScreen");
        auto dialog = std::dynamic_pointer_cast<LoadSaveScreen>(
            menu_->viewMenu()->getChildAt(static_cast<int>(menu_->viewMenu()->numChildren()) - 1));
        const std::string choice = c.choice;
        press(choice == "back" ? dialog->backButton : choice == "reset" ? dialog->resetButton : dialog->loadButton);
        // The time passes after "back" as well, so that a request arriving late would still be
        // caught.
        letTheLevelStart();
        EXPECT_EQ(requestedLevels_, c.levels);
        EXPECT_EQ(Save::getRoomReplayData(666).has_value(), c.replayKept);
        if (choice == "back") {
            EXPECT_EQ(topName(), "DiamondDoorScreen");
            EXPECT_TRUE(door->screen()->openDoor->visible());
        }
    }
}

TEST_F(SecretRoomInGameTest, BackTakesTheDoorOffTheMenuLayer) {
    auto door = open<SecretRoomInGame>();
    press(door->screen()->backButton);
    EXPECT_FALSE(onMenuLayer(door->screen()));
}

}  // namespace
