/*
 * Builds the documents of Room15 directly, without playing the level, and compares them with
 * written-out values. One table covers the object counts and positions of eleven documents. The
 * other tests look closer at the chest's dials, the slices of the two square puzzles, and the
 * crystal's flames and glow. Each test makes its own documents, so no state passes between them;
 * within the flame test the updates follow one another on one document.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/levels/Room15/Room15Chest.h"
#include "content/levels/Room15/Room15Crystal.h"
#include "content/levels/Room15/Room15FinalPuzzle.h"
#include "content/levels/Room15/Room15FinalPuzzleHint.h"
#include "content/levels/Room15/Room15Items.h"
#include "content/levels/Room15/Room15LeftArea.h"
#include "content/levels/Room15/Room15Main.h"
#include "content/levels/Room15/Room15Pool.h"
#include "content/levels/Room15/Room15PoolPuzzle.h"
#include "content/levels/Room15/Room15RightArea.h"
#include "content/levels/Room15/Room15WorldListZoom.h"
#include "escapes/RoomObjects.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using escapes_test::namesOf;
using level_test::makeDocument;
using level_test::Names;

// Keeps the collection's order and leaves out disabled sprites, so comparing the result with a
// single name proves that sprite is enabled and also that its siblings are not.
Names shownOf(const std::vector<InteractiveSpritePtr>& sprites) {
    Names names;
    for (const auto& sprite : sprites)
        if (sprite->enabled()) names.push_back(sprite->name());
    return names;
}

TEST(Room15DocumentsTest, EveryDocumentHoldsItsObjectsInCreationOrder) {
    // Positions count from 0: missingPiece at 11 is the last of 12 objects. The chest's row puts
    // lock1_c1 at 41, the same index the dial test reads from the sprite itself.
    level_test::expectDocumentsInCreationOrder({
        {makeDocument<Room15Items>(), 12, {{"missingPiece", 11}}, {}},
        {makeDocument<Room15Main>(), 17, {{"placeRightDiamond", 16}}, {}},
        {makeDocument<Room15Chest>(), 50, {{"lock1_c1", 41}}, {}},
        {makeDocument<Room15Crystal>(), 17, {{"fireGroup_fire8", 5}}, {}},
        {makeDocument<Room15FinalPuzzle>(), 13, {{"puzzle_slice8", 10}}, {}},
        {makeDocument<Room15FinalPuzzleHint>(), 1, {{"zoom", 0}}, {}},
        {makeDocument<Room15LeftArea>(), 8, {{"missingPiece_area", 7}}, {}},
        {makeDocument<Room15Pool>(), 6, {{"staff_area", 5}}, {}},
        {makeDocument<Room15PoolPuzzle>(), 33, {{"blocker", 32}}, {}},
        {makeDocument<Room15RightArea>(), 11, {{"lock_area", 10}}, {}},
        {makeDocument<Room15WorldListZoom>(), 1, {{"zoom", 0}}, {}},
    });
}

TEST(Room15DocumentsTest, DialStatesRunByNumberAgainstTheirCreationOrderAndStartAtTheFirst) {
    const auto chest = makeDocument<Room15Chest>();
    EXPECT_EQ(namesOf(chest->lockCollection), (Names{"lock1", "lock2", "lock3"}));
    ASSERT_EQ(chest->lockCollection_cCollection.size(), 3U);
    for (size_t dial = 0; dial < 3; ++dial) {
        const auto& states = chest->lockCollection_cCollection[dial];
        ASSERT_EQ(states.size(), 10U);
        for (size_t position = 0; position < states.size(); ++position) {
            // Names count from 1 while the loops count from 0, so dial 0 at position 9 is
            // lock1_c10. Position 0 is the digit 0 of a code, which is why a fresh chest stands at
            // 0, 0, 0.
            EXPECT_EQ(states[position]->name(),
                      "lock" + std::to_string(dial + 1) + "_c" + std::to_string(position + 1));
            EXPECT_EQ(states[position]->enabled(), position == 0) << states[position]->name();
        }
        EXPECT_FALSE(chest->lockCollection[dial]->enabled());
    }
    // The collections go by number, the indices by creation: lock3 comes at 6, lock2 at 18 and
    // lock1 at 30, and lock3's tenth state at 8 long before lock1's first at 41. Sorting a
    // collection by index would therefore turn the dials round.
    EXPECT_EQ(chest->lock1_cCollection.front()->index, 41);
    EXPECT_EQ(chest->lock3_cCollection.back()->index, 8);
    EXPECT_EQ(chest->lock1->index, 30);
    EXPECT_EQ(chest->lock2->index, 18);
    EXPECT_EQ(chest->lock3->index, 6);
}

// Each slice's pivot is its cell's centre, so that it turns in its cell and
// the swap puzzle's marker lands on it.
TEST(Room15DocumentsTest, PuzzleSlicesStandInEqualSquareCellsAboutTheirCentres) {
    const auto poolPuzzle = makeDocument<Room15PoolPuzzle>();
    const auto finalPuzzle = makeDocument<Room15FinalPuzzle>();
    struct Case {
        // A reference, not a copy: the vectors belong to the two documents above, which must
        // outlive the loop.
        const std::vector<InteractiveSpritePtr>& slices;
        size_t perRow;
        double cell;
    };
    for (const Case& grid : {Case{poolPuzzle->rotationPuzzle_sliceCollection, 5, 80},
                             Case{finalPuzzle->puzzle_sliceCollection, 3, 130}}) {
        ASSERT_EQ(grid.slices.size(), grid.perRow * grid.perRow);
        for (size_t k = 0; k < grid.slices.size(); ++k) {
            const auto& slice = grid.slices[k];
            SCOPED_TRACE(slice->name());
            // Slices run row by row. In the grid of five, slice 7 is in column 2 of row 1, so its
            // centre is at x = 2 * 80 + 40 = 200 and y = 80 + 40 = 120.
            EXPECT_DOUBLE_EQ(slice->x(), static_cast<double>(k % grid.perRow) * grid.cell + grid.cell / 2);
            EXPECT_DOUBLE_EQ(slice->y(), static_cast<double>(k / grid.perRow) * grid.cell + grid.cell / 2);
            const auto picture = slice->getChildByName("bitmap");
            ASSERT_TRUE(picture);
            EXPECT_DOUBLE_EQ(picture->x(), -grid.cell / 2);
            EXPECT_DOUBLE_EQ(picture->y(), -grid.cell / 2);
        }
    }
}

TEST(Room15DocumentsTest, FlamesCycleTwentyFramesASecondAndTheGlowPulsesUnderHalf) {
    // The frames change with the sprites' fades, which run on the application's clock.
    platform::headless::HeadlessPlatform headless;
    const auto crystal = makeDocument<Room15Crystal>();
    // A frame lasts 0.05 s, and the samples sit in the middle of frames so that rounding at a
    // boundary can't matter. 0.375 s falls in the eighth frame; 0.425 s falls in the ninth, which
    // wraps to the first flame.
    const struct {
        double time;
        std::string flame;
    } frames[] = {{0.025, "fireGroup_fire1"}, {0.075, "fireGroup_fire2"}, {0.375, "fireGroup_fire8"},
                  {0.425, "fireGroup_fire1"}};
    for (const auto& frame : frames) {
        crystal->update(frame.time, 0);
        EXPECT_EQ(shownOf(crystal->fireGroup_fireCollection), Names{frame.flame})
            << "at " << frame.time;
    }
    // The three samples fit 0.25 + 0.25 * sin(2t): the middle at 0, the peak at a quarter of pi
    // and the trough at three quarters.
    const struct {
        double time, alpha;
    } glows[] = {{0, 0.25}, {std::numbers::pi / 4, 0.5}, {3 * std::numbers::pi / 4, 0}};
    for (const auto& glow : glows) {
        crystal->update(glow.time, 0);
        EXPECT_NEAR(crystal->fire->alpha(), glow.alpha, 1e-9) << "at " << glow.time;
    }
    // Hidden with the torch taken, the flames go on changing unseen.
    crystal->fireGroup->changeEnabledState(false, false);
    // The last glow sample, about 2.356 s, falls in the eighth flame's frame, so finding the
    // second one enabled shows that this update changed it while the group was hidden.
    crystal->update(0.075, 0);
    EXPECT_TRUE(crystal->fireGroup_fire2->enabled());
}

}  // namespace
