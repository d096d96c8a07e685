/*
 * Builds the documents of the secret level on their own and checks how they are put together,
 * without playing the level. One table fixes the number and order of the objects; the other tests
 * look at the dials of the door lock, the hotspots hidden at the start, the collections and the
 * animated fires of the hub. The level's code finds objects by collection and position, so a
 * change of order matters even when no name changes. The fire test also needs a headless platform,
 * which has to exist before the hub.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/RoomSpecial1/RoomSpecial1DoorLock.h"
#include "content/levels/RoomSpecial1/RoomSpecial1DoorSwap.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Final.h"
#include "content/levels/RoomSpecial1/RoomSpecial1GearsBridge.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Hub.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Items.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Kite.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Main.h"
#include "content/levels/RoomSpecial1/RoomSpecial1RotationHint.h"
#include "content/levels/RoomSpecial1/RoomSpecial1RotationLock.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Shield.h"
#include "content/levels/RoomSpecial1/RoomSpecial1SwordPuzzle.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Treasure.h"
#include "content/levels/RoomSpecial1/RoomSpecial1Underwater.h"
#include "content/levels/RoomSpecial1/RoomSpecial1WallSide.h"
#include "escapes/RoomObjects.h"
#include "levels/LevelTestSupport.h"

namespace {

using escapes_test::namesOf;
using level_test::makeDocument;
using level_test::Names;

TEST(RoomSpecial1DocumentsTest, EveryDocumentHoldsItsObjectsInCreationOrder) {
    // A row gives the document, its number of objects, some names with their index from 0, and a
    // further list of names. Each row names its last object, as in 49 objects with lock1_s1 at 48.
    // An object added or removed further up therefore shows even if the row does not mention it.
    level_test::expectDocumentsInCreationOrder({
        {makeDocument<RoomSpecial1Items>(), 23, {{"chisel", 22}}, {}},
        {makeDocument<RoomSpecial1Main>(), 13, {{"dig", 12}}, {}},
        {makeDocument<RoomSpecial1DoorLock>(), 49, {{"lock1", 37}, {"lock1_s1", 48}}, {}},
        {makeDocument<RoomSpecial1DoorSwap>(), 22, {{"swap_slice15", 17}, {"keyHole", 21}}, {}},
        {makeDocument<RoomSpecial1Final>(), 7, {{"knife_area", 6}}, {}},
        {makeDocument<RoomSpecial1GearsBridge>(), 7, {{"cog2", 6}}, {}},
        {makeDocument<RoomSpecial1Hub>(), 40, {{"overlay", 39}}, {"leverBig", "leverSmall"}},
        {makeDocument<RoomSpecial1Kite>(), 20, {{"tied1", 7}, {"tie1", 19}}, {}},
        {makeDocument<RoomSpecial1RotationHint>(), 1, {{"hint", 0}}, {}},
        {makeDocument<RoomSpecial1RotationLock>(), 21, {{"chisel", 12}, {"button4", 20}}, {"leverSmall", "leverBig"}},
        {makeDocument<RoomSpecial1Shield>(), 7, {{"rotator1", 6}}, {}},
        {makeDocument<RoomSpecial1SwordPuzzle>(), 28, {{"placeSword", 26}, {"sword", 27}}, {}},
        {makeDocument<RoomSpecial1Treasure>(), 13, {{"door", 12}}, {}},
        {makeDocument<RoomSpecial1Underwater>(), 7, {{"desk", 6}}, {}},
        {makeDocument<RoomSpecial1WallSide>(), 4, {{"stone3", 3}}, {}},
    });
}

TEST(RoomSpecial1DocumentsTest, EachDialStartsOnItsFirstStateAndHasOneAnswer) {
    const auto lock = makeDocument<RoomSpecial1DoorLock>();
    // Asserted before the loop, which indexes the four dials without a check of its own.
    ASSERT_EQ(lock->lockCollection_sCollection.size(), 4U);
    EXPECT_EQ(namesOf(lock->lockCollection), (Names{"lock1", "lock2", "lock3", "lock4"}));
    // The answer, counted from 0 on each dial's ascending states: 5, 1, 4, 5.
    const int answer[] = {5, 1, 4, 5};
    for (size_t dial = 0; dial < 4; ++dial) {
        const auto& states = lock->lockCollection_sCollection[dial];
        SCOPED_TRACE(lock->lockCollection[dial]->name());
        ASSERT_EQ(states.size(), 10U);
        // The states ascend from _s1, so index 0 is the first state, whatever order the objects
        // were created in.
        EXPECT_EQ(states.front()->name(), lock->lockCollection[dial]->name() + "_s1");
        for (size_t s = 0; s < states.size(); ++s) {
            EXPECT_EQ(states[s]->enabled(), s == 0) << states[s]->name();
            // The index counts from 0 and the names from 1: answer 5 on the first dial means
            // lock1_s6. The cast avoids comparing a signed with an unsigned number.
            EXPECT_EQ(states[s]->isCorrect, static_cast<int>(s) == answer[dial]) << states[s]->name();
        }
    }
}

// Checks the starting state that the level's steps build on. A hotspot that was enabled too early
// would take taps before its turn.
TEST(RoomSpecial1DocumentsTest, HiddenHotspotsAndCollectionsAsTheLevelWiresThem) {
    const auto kite = makeDocument<RoomSpecial1Kite>();
    // Ties and finished ties are matched by position, so both collections have to run from 1 to 6
    // in the same order.
    EXPECT_EQ(namesOf(kite->tieCollection), (Names{"tie1", "tie2", "tie3", "tie4", "tie5", "tie6"}));
    EXPECT_EQ(namesOf(kite->tiedCollection), (Names{"tied1", "tied2", "tied3", "tied4", "tied5", "tied6"}));
    for (const auto& tie : kite->tieCollection) EXPECT_FALSE(tie->enabled()) << tie->name();
    const auto hub = makeDocument<RoomSpecial1Hub>();
    ASSERT_EQ(hub->fireGroupCollection_fireCollection.size(), 1U);
    // First and last names are enough to show that the frames ascend, from fire1 to fire8.
    EXPECT_EQ(namesOf(hub->fireGroup_fireCollection).front(), "fireGroup_fire1");
    EXPECT_EQ(namesOf(hub->fireGroup2_fireCollection).back(), "fireGroup2_fire8");
    const auto shield = makeDocument<RoomSpecial1Shield>();
    EXPECT_EQ(namesOf(shield->rotatorCollection).front(), "rotator1");
    const auto lock = makeDocument<RoomSpecial1RotationLock>();
    // The lever is switched where it was put: one rectangle for the three.
    for (const auto& lever : {lock->leverBig, lock->leverSmall}) {
        // Asserted because the lines below go through the pointer.
        ASSERT_TRUE(lever->hitArea()) << lever->name();
        EXPECT_EQ(lever->hitArea()->x(), lock->placeLever->hitArea()->x());
        EXPECT_EQ(lever->hitArea()->y(), lock->placeLever->hitArea()->y());
    }
    // The key and the two hotspots below start hidden; playing the level brings them out.
    EXPECT_FALSE(lock->key->enabled());
    EXPECT_FALSE(makeDocument<RoomSpecial1SwordPuzzle>()->placeSword->enabled());
    EXPECT_FALSE(makeDocument<RoomSpecial1DoorSwap>()->keyHole->enabled());
}

TEST(RoomSpecial1DocumentsTest, TheHallsFiresStepTogetherAndTheirGlowsPulseInStep) {
    platform::headless::HeadlessPlatform headless;  // the frames fade on its clock
    const auto hub = makeDocument<RoomSpecial1Hub>();
    // Joins the names of all enabled frames. Two frames shown at once would give a longer string
    // and none an empty one, so a match proves that exactly the expected frame is visible.
    const auto shownFrame = [](const std::vector<InteractiveSpritePtr>& frames) {
        std::string shown;
        for (const auto& frame : frames)
            if (frame->enabled()) shown += frame->name();
        return shown;
    };
    struct Case {
        double time;
        std::string frame;
    };
    // The first argument is a point in time, not a step: 0.1 after 0.4 goes back to fire3. The
    // values fit eight frames of 0.05 each: 0.35 is frame index 7, fire8; 0.4 is index 8, which
    // wraps to fire1; 0.1 is index 2, fire3.
    for (const Case& c : {Case{0.35, "fire8"}, Case{0.4, "fire1"}, Case{0.1, "fire3"}}) {
        SCOPED_TRACE(c.time);
        hub->update(c.time, 0);
        EXPECT_EQ(shownFrame(hub->fireGroup_fireCollection), "fireGroup_" + c.frame);
        EXPECT_EQ(shownFrame(hub->fireGroup2_fireCollection), "fireGroup2_" + c.frame);
    }
    // At time 0 the sine keeps only its constant part. The expected alpha is then 0.5 * (0.5 + 0.5
    // * sin(200)), with the angle in radians, about 0.032. The formula stays between 0 and 0.5.
    hub->update(0, 0);
    EXPECT_NEAR(hub->fire->alpha(), 0.5 * (0.5 + 0.5 * std::sin(200.0)), 1e-9);
    // The second glow is compared with the first and not with the formula, since what counts is
    // that they pulse together.
    EXPECT_DOUBLE_EQ(hub->fire->alpha(), hub->fire2->alpha());
}

}  // namespace
