#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/fixtures/BlocksHall.h"
#include "GameplayMessages.h"
#include "ReplayRoundTrip.h"
#include "TapSupport.h"
#include "escapes/Room.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

using escapes_test::tap;

// A level with a block of its own, written on the room's protected surface
// alone, as a level's private puzzle is: each tap on the box takes the
// next seal off; with the last one gone the box opens and takes no more
// taps.
class OwnBlockRoom : public Room {
public:
    OwnBlockRoom() : Room(std::make_shared<EmptyPackage>(), 3) {
        hall = createScene<BlocksHall>();
        actionSeals(hall->boxClosed, {hall->note, hall->hint}, predicateEnabled(hall->doorLocked),
                    actionEnable({hall->boxOpen}));
        actionFlip(hall->lamp, hall->lampLight);
        startRoom(hall);
    }

    std::shared_ptr<BlocksHall> hall;

private:
    struct SealState {
        Sprites seals;
        size_t broken = 0;
        bool solved = false;
    };

    void actionSeals(const InteractiveSpritePtr& box, Sprites seals, Predicate predicate, Action onSolved) {
        auto state = keepBlockState<SealState>();
        state->seals = std::move(seals);
        SealState* seal = state.get();
        auto breakOne = [this, seal, onSolved = std::move(onSolved)](const InteractiveSpritePtr& tapped) {
            changeEnabledState(seal->seals[seal->broken++], false, false);
            dispatchGameplayMessage("Seals.step");
            if (seal->broken < seal->seals.size()) return;
            seal->solved = true;
            switchOffForTouch(tapped);
            Utility::execute(onSolved);
        };
        actionUse(box, breakOne, [seal, predicate = std::move(predicate)] {
            return !seal->solved && evaluatePredicate(predicate);
        });
    }
};

class LevelOwnBlockTest : public ::testing::Test {
protected:
    platform::headless::HeadlessPlatform headless;
};

TEST_F(LevelOwnBlockTest, ALevelsOwnBlockRecordsItsTapsAndItsRoomRebuildsFromThemAtEveryCut) {
    escapes_test::ReplayRoundTrip<OwnBlockRoom> trip(headless, [] { return std::make_shared<OwnBlockRoom>(); });
    auto live = trip.freshRoom();
    escapes_test::GameplayMessages messages(*live);
    int steps = 0;
    auto countSteps = [&] {
        for (const std::string& message : messages.take()) steps += message == "Seals.step";
    };

    tap(live->hall->boxClosed);
    countSteps();
    trip.checkpoint(*live);
    tap(live->hall->lamp);  // another block between: the seals keep their state
    countSteps();
    trip.checkpoint(*live);
    tap(live->hall->boxClosed);
    countSteps();
    trip.checkpoint(*live);
    EXPECT_TRUE(live->hall->boxOpen->enabled());
    EXPECT_FALSE(live->hall->boxClosed->mouseEnabled());
    tap(live->hall->boxClosed);  // refused by the block's solved flag, still recorded
    countSteps();
    trip.checkpoint(*live);

    EXPECT_FALSE(live->hall->hint->enabled());
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(live->replay().bytes(), (std::vector<uint8_t>{1, 2, 2, 4, 2, 7, 2, 4, 2, 4}));
    trip.expectEveryCutRebuilds();
}

}  // namespace
