/*
 * Builds the Room10 documents one at a time, without playing the level, and checks the state they
 * start in. One test hands all ten to a shared helper that checks creation order, one looks at
 * collections and slice positions, and one at start alphas. Each test makes its own documents, so
 * a change made in one, such as a page shown again, doesn't reach the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room10/Room10Book.h"
#include "content/levels/Room10/Room10Bottle.h"
#include "content/levels/Room10/Room10Cards.h"
#include "content/levels/Room10/Room10Corner.h"
#include "content/levels/Room10/Room10Exit.h"
#include "content/levels/Room10/Room10Items.h"
#include "content/levels/Room10/Room10Main.h"
#include "content/levels/Room10/Room10Matchsticks.h"
#include "content/levels/Room10/Room10Mousetrap.h"
#include "content/levels/Room10/Room10Table.h"
#include "escapes/RoomObjects.h"
#include "levels/LevelTestSupport.h"

namespace {

using level_test::makeDocument;
using level_test::Names;
using escapes_test::namesOf;

TEST(Room10DocumentsTest, EveryDocumentHoldsItsObjectsInCreationOrder) {
    level_test::expectDocumentsInCreationOrder({
        {makeDocument<Room10Items>(), 6, {{"matchstickBurned", 3}}, {}},
        {makeDocument<Room10Main>(), 7, {{"mousetrap", 4}}, {"bottleDown", "threads"}},
        {makeDocument<Room10Book>(), 15, {{"pageMarker1", 8}}, {}},
        {makeDocument<Room10Bottle>(), 21, {{"needle4", 7}}, {}},
        {makeDocument<Room10Cards>(), 26, {{"tileX1_c1", 24}}, {}},
        {makeDocument<Room10Matchsticks>(), 14, {{"puzzle_slice5", 7}}, {}},
        {makeDocument<Room10Mousetrap>(), 11, {{"threadsSolved", 8}}, {"threadsPlaced", "threadsSolved", "bottleDown"}},
        {makeDocument<Room10Table>(), 11, {{"potion", 10}}, {}},
        {makeDocument<Room10Corner>(), 5, {{"threads_area", 4}}, {"needle", "threads"}},
        {makeDocument<Room10Exit>(), 3, {{"exit", 2}}, {}},
    });
}

TEST(Room10DocumentsTest, CollectionsRunByNumberWhateverTheCreationOrder) {
    const auto bottle = makeDocument<Room10Bottle>();
    EXPECT_EQ(namesOf(bottle->needleCollection), (Names{"needle1", "needle2", "needle3", "needle4"}));
    // needle1 leads the collection although its index is 10 and needle4's is 7 in the table above:
    // the place in a collection follows the number in the name, not the index.
    EXPECT_EQ(bottle->needleCollection.front()->index, 10);
    const auto cards = makeDocument<Room10Cards>();
    EXPECT_EQ(namesOf(cards->tileXCollection), (Names{"tileX1", "tileX2", "tileX3", "tileX4"}));
    ASSERT_EQ(cards->tileYCollection_cCollection.size(), 4U);
    EXPECT_EQ(namesOf(cards->tileYCollection_cCollection[3]), (Names{"tileY4_c1", "tileY4_c2"}));
    const auto matchsticks = makeDocument<Room10Matchsticks>();
    // Each slice sits at its centre, (80, 82) into its picture, so that it turns about it.
    for (size_t i = 0; i < matchsticks->puzzle_sliceCollection.size(); ++i) {
        const auto& slice = matchsticks->puzzle_sliceCollection[i];
        EXPECT_DOUBLE_EQ(slice->x(), static_cast<double>(i % 3) * 160 + 80) << slice->name();
        // The row comes from whole-number division, done before the cast. Slice 5 is in column 2
        // of row 1, so it belongs at x = 2 * 160 + 80 = 400 and y = 164 + 82 = 246.
        EXPECT_DOUBLE_EQ(slice->y(), static_cast<double>(i / 3) * 164 + 82) << slice->name();
    }
}

TEST(Room10DocumentsTest, PagesAndTheFaintCardBackKeepTheirOwnStartAlpha) {
    const auto book = makeDocument<Room10Book>();
    const auto cards = makeDocument<Room10Cards>();
    // The divisor is 255.0 because 181 / 255 in whole numbers would be 0; the expected alpha is
    // about 0.71.
    EXPECT_DOUBLE_EQ(book->page2->startAlpha(), 181 / 255.0);
    EXPECT_DOUBLE_EQ(book->page4->startAlpha(), 181 / 255.0);
    EXPECT_DOUBLE_EQ(book->page3->startAlpha(), 1);
    EXPECT_DOUBLE_EQ(cards->tileX1_c1->startAlpha(), 3 / 255.0);
    EXPECT_DOUBLE_EQ(cards->tileX2_c1->startAlpha(), 1);
    // Shown again at once, a page comes back to its own alpha.
    book->page2->changeEnabledState(true, false);
    EXPECT_DOUBLE_EQ(book->page2->alpha(), 181 / 255.0);
}

}  // namespace
