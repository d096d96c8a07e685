/*
 * Builds level 12's documents one at a time, without playing the level, and checks the state they
 * hold straight after construction. The first test compares object counts and chosen names through
 * a shared helper; the others open up the candle and window documents, whose start faces, answers
 * and coordinates the puzzles depend on. Collections are read by position, so candle or piece n
 * sits at n - 1, and a change in creation order shows up here as a wrong name, index or place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room12/Room12Angel.h"
#include "content/levels/Room12/Room12Bookshelf.h"
#include "content/levels/Room12/Room12CandlePuzzle.h"
#include "content/levels/Room12/Room12Chest.h"
#include "content/levels/Room12/Room12Items.h"
#include "content/levels/Room12/Room12Main.h"
#include "content/levels/Room12/Room12Piano.h"
#include "content/levels/Room12/Room12Water.h"
#include "content/levels/Room12/Room12Window.h"
#include "escapes/RoomObjects.h"
#include "levels/LevelTestSupport.h"

namespace {

using escapes_test::namesOf;
using level_test::makeDocument;
using level_test::Names;

TEST(Room12DocumentsTest, EveryDocumentHoldsItsObjectsInCreationOrder) {
    level_test::expectDocumentsInCreationOrder({
        {makeDocument<Room12Items>(), 9, {{"lightedMatch", 7}}, {}},
        {makeDocument<Room12Main>(), 40, {{"fireGroup2_fire3", 26}}, {"chestOpen", "exit", "bowlPlaced", "bowl"}},
        {makeDocument<Room12Angel>(), 8, {{"putFeather", 5}}, {}},
        {makeDocument<Room12Bookshelf>(), 5, {{"diamond1_area", 4}}, {}},
        {makeDocument<Room12CandlePuzzle>(), 68, {{"lock9_s1", 32}}, {"bowl", "exit"}},
        {makeDocument<Room12Chest>(), 7, {{"pieces", 4}}, {"chestOpen"}},
        {makeDocument<Room12Piano>(), 31, {{"button3", 18}}, {}},
        {makeDocument<Room12Water>(), 8, {{"putFeather", 7}}, {"bowlPlaced"}},
        {makeDocument<Room12Window>(), 22, {{"piecePlaced5", 12}}, {}},
    });
}

TEST(Room12DocumentsTest, TheCandlesAnswerIsTwelveLitAndCandlesNineElevenThirteenFifteenDark) {
    const auto candles = makeDocument<Room12CandlePuzzle>();
    ASSERT_EQ(candles->lockCollection_sCollection.size(), 16U);
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE("candle " + std::to_string(n));
        const auto& faces = candles->lockCollection_sCollection[n - 1];
        const std::string lock = "lock" + std::to_string(n);
        EXPECT_EQ(namesOf(faces), (Names{lock + "_s1", lock + "_s2"}));
        // The index runs against the candle number in steps of four: candle 1 has 1 + 4 * 15 = 61,
        // candle 9 has 29 and candle 16 has 1.
        EXPECT_EQ(candles->lockCollection[n - 1]->index, 1 + 4 * (16 - n));
        // Face _s1 is the dark one and _s2 the lit one. Since every candle starts on _s1, these
        // four already show their correct face, and the other twelve each need one tap.
        const bool dark = n == 9 || n == 11 || n == 13 || n == 15;
        EXPECT_EQ(faces[0]->isCorrect, dark);
        EXPECT_EQ(faces[1]->isCorrect, !dark);
        EXPECT_TRUE(faces[0]->enabled());
        EXPECT_FALSE(faces[1]->enabled());
    }
}

TEST(Room12DocumentsTest, ThePiecesStartAndSnapWhereTheWindowPuzzleExpectsThem) {
    const auto window = makeDocument<Room12Window>();
    struct Place {
        double x, y, placedX, placedY;
    };
    // Row k belongs to piece k + 1: where it lies at the start, then where it snaps in. Places 4
    // and 5 are only about 20 units apart, the closest that two places come.
    const Place places[] = {{640, 516, 327, 287}, {775, 421, 454, 358}, {751, 327, 320, 245}, {693, 135, 487, 325},
                            {107, 538, 488, 305}, {66, 436, 529, 213},  {126, 285, 358, 358}, {126, 103, 434, 127}};
    ASSERT_EQ(window->pieceCollection.size(), 8U);
    ASSERT_EQ(window->piecePlacedCollection.size(), 8U);
    for (int k = 0; k < 8; ++k) {
        const auto& piece = window->pieceCollection[k];
        const auto& placed = window->piecePlacedCollection[k];
        SCOPED_TRACE(piece->name());
        // Both indexes fall as k rises, pieces from 8 to 1 and places from 16 to 9, so each
        // place's index is its piece's plus 8.
        EXPECT_EQ(piece->index, 8 - k);
        EXPECT_EQ(placed->index, 16 - k);
        EXPECT_DOUBLE_EQ(piece->x(), places[k].x);
        EXPECT_DOUBLE_EQ(piece->y(), places[k].y);
        EXPECT_DOUBLE_EQ(placed->x(), places[k].placedX);
        EXPECT_DOUBLE_EQ(placed->y(), places[k].placedY);
        EXPECT_DOUBLE_EQ(piece->startAlpha(), 179 / 255.0);
    }
    const auto main = makeDocument<Room12Main>();
    EXPECT_EQ(namesOf(main->fireGroup2_fireCollection).front(), "fireGroup2_fire1");
    // The outer collection has one entry per fire group, here only fireGroup2, and that entry must
    // list the same frames in the same order as the group's own collection.
    ASSERT_EQ(main->fireGroupCollection_fireCollection.size(), 1U);
    EXPECT_EQ(namesOf(main->fireGroupCollection_fireCollection[0]), namesOf(main->fireGroup2_fireCollection));
    EXPECT_EQ(namesOf(main->fireCollection), Names{"fire2"});
}

}  // namespace
