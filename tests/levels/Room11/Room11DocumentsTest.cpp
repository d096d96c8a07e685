/*
 * Builds the Room11 documents without playing the level and checks what they hold at the start.
 * All eight go through the shared creation-order check; the statue and the slice puzzle then get
 * tests of their own, because their nested collections, answers and positions are what the puzzles
 * depend on. The ASSERTs on collection sizes come before the loops, since they end the test before
 * an index could run past the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room11/Room11Door.h"
#include "content/levels/Room11/Room11Hole.h"
#include "content/levels/Room11/Room11Items.h"
#include "content/levels/Room11/Room11Left.h"
#include "content/levels/Room11/Room11Main.h"
#include "content/levels/Room11/Room11Minigame.h"
#include "content/levels/Room11/Room11MinigameStatue.h"
#include "content/levels/Room11/Room11Right.h"
#include "escapes/RoomObjects.h"
#include "levels/LevelTestSupport.h"

namespace {

using level_test::makeDocument;

TEST(Room11DocumentsTest, EveryDocumentHoldsItsObjectsInCreationOrder) {
    level_test::expectDocumentsInCreationOrder({
        {makeDocument<Room11Door>(), 9, {{"waterZoom", 8}}, {"water"}},
        {makeDocument<Room11Hole>(), 9, {{"putHead", 7}}, {}},
        {makeDocument<Room11Items>(), 8, {{"coin", 5}}, {}},
        {makeDocument<Room11Left>(), 17, {{"insertLever", 12}}, {}},
        {makeDocument<Room11Main>(), 14, {{"crown", 12}}, {"doorOpen"}},
        {makeDocument<Room11Minigame>(), 20, {{"rotationPuzzle_slice17", 19}}, {}},
        {makeDocument<Room11MinigameStatue>(), 86, {{"lock1", 73}}, {"water"}},
        {makeDocument<Room11Right>(), 8, {{"hammer", 6}}, {}},
    });
}

TEST(Room11DocumentsTest, TheStatueStartsWithDialsTwoToEightOnFaceOneUnderTheWater) {
    const auto statue = makeDocument<Room11MinigameStatue>();
    ASSERT_EQ(statue->lockCollection.size(), 8U);
    ASSERT_EQ(statue->lockCollection_sCollection.size(), 8U);
    // The answer, face by dial; the faces run from face 8 down to face 1 in creation order.
    const std::vector<int> answer = {8, 2, 3, 3, 2, 5, 1, 6};
    // The index of face 8 on each dial, the lowest of its eight. It falls by ten per dial, so dial
    // 8 was created first and dial 1 last.
    const std::vector<int> firstFaceIndex = {75, 65, 55, 45, 35, 25, 15, 5};
    for (size_t dial = 0; dial < 8; ++dial) {
        const std::string group = "lock" + std::to_string(dial + 1);
        SCOPED_TRACE(group);
        EXPECT_EQ(statue->lockCollection[dial]->name(), group);
        // Only the first dial starts disabled; the other seven are in place from the start.
        EXPECT_EQ(statue->lockCollection[dial]->enabled(), dial != 0);
        const auto& faces = statue->lockCollection_sCollection[dial];
        ASSERT_EQ(faces.size(), 8U);
        for (size_t k = 0; k < 8; ++k) {
            EXPECT_EQ(faces[k]->name(), group + "_s" + std::to_string(k + 1));
            // Higher faces have lower indexes. On dial 1, face 8 has 75 + 7 - 7 = 75 and face 1
            // has 75 + 7 - 0 = 82.
            EXPECT_EQ(faces[k]->index, firstFaceIndex[dial] + 7 - static_cast<int>(k));
            EXPECT_EQ(faces[k]->enabled(), k == 0);
            // Exactly one face per dial is marked correct. Dial 7's is face 1, the face it starts
            // on, so that dial is right before anyone turns it.
            EXPECT_EQ(faces[k]->isCorrect, static_cast<int>(k) + 1 == answer[dial]);
        }
    }
    for (const auto& hidden : {statue->solved, statue->lockBackground, statue->putLock})
        EXPECT_FALSE(hidden->enabled()) << hidden->name();
    EXPECT_TRUE(statue->water->enabled());
    EXPECT_FALSE(statue->water->mouseEnabled()) << "the water lets taps through to the dials";
    // The hidden first dial keeps its face shown inside it.
    statue->lock1->changeEnabledState(true, false);
    EXPECT_TRUE(statue->lock1_s1->visible());
}

TEST(Room11DocumentsTest, EachSliceTurnsAboutItsCentreAndTakesItsOwnTaps) {
    const auto minigame = makeDocument<Room11Minigame>();
    ASSERT_EQ(minigame->rotationPuzzle_sliceCollection.size(), 18U);
    // The container has to let its children take mouse input, or the slices' own mouseEnabled
    // would be of no use.
    EXPECT_TRUE(minigame->rotationPuzzle->mouseChildren());
    for (size_t k = 0; k < 18; ++k) {
        const auto& slice = minigame->rotationPuzzle_sliceCollection[k];
        EXPECT_EQ(slice->name(), "rotationPuzzle_slice" + std::to_string(k));
        // Three rows of six, each slice at its centre, (62, 62) into its picture.
        EXPECT_DOUBLE_EQ(slice->x(), static_cast<double>(k % 6) * 124 + 62) << slice->name();
        // k / 6 drops the remainder before the cast. Slice 17 is in column 5 of row 2, so x = 5 *
        // 124 + 62 = 682 and y = 2 * 124 + 62 = 310.
        EXPECT_DOUBLE_EQ(slice->y(), static_cast<double>(k / 6) * 124 + 62) << slice->name();
        EXPECT_TRUE(slice->mouseEnabled()) << slice->name();
    }
}

}  // namespace
