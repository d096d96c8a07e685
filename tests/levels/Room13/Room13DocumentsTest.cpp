/*
 * Checks the state of level 13's documents straight after construction, without playing the level.
 * Besides object counts and names it covers what the puzzles rely on: which state each dial shows
 * and which one is its answer, how tiles and markers match by position, and the start opacity of
 * faint objects. One test passes its own asset log to the constructors to see which pictures are
 * requested and how often.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room13/Room13Cage.h"
#include "content/levels/Room13/Room13Desk.h"
#include "content/levels/Room13/Room13Items.h"
#include "content/levels/Room13/Room13Left.h"
#include "content/levels/Room13/Room13Main.h"
#include "content/levels/Room13/Room13MinigameBrick.h"
#include "content/levels/Room13/Room13MinigameEnd.h"
#include "content/levels/Room13/Room13Notebook.h"
#include "content/levels/Room13/Room13Picture.h"
#include "content/levels/Room13/Room13Right.h"
#include "content/levels/Room13/Room13Statue.h"
#include "escapes/RoomObjects.h"
#include "levels/LevelTestSupport.h"

namespace {

using escapes_test::namesOf;
using level_test::makeDocument;
using level_test::Names;

TEST(Room13DocumentsTest, EveryDocumentHoldsItsObjectsInCreationOrder) {
    level_test::expectDocumentsInCreationOrder({
        {makeDocument<Room13Cage>(), 8, {{"notes", 6}}, {}},
        {makeDocument<Room13Desk>(), 4, {{"saw", 3}}, {"saw"}},
        {makeDocument<Room13Items>(), 11, {{"crowbar", 10}}, {}},
        {makeDocument<Room13Left>(), 8, {{"acid", 5}}, {}},
        {makeDocument<Room13Main>(), 15, {{"food", 8}}, {}},
        {makeDocument<Room13MinigameEnd>(), 52, {{"lock2_s6", 38}}, {}},
        {makeDocument<Room13MinigameBrick>(), 33, {{"piece", 29}}, {}},
        {makeDocument<Room13Right>(), 13, {{"wolf", 6}}, {"saw", "solved", "crowbar"}},
        {makeDocument<Room13Statue>(), 8, {{"diamond", 6}}, {}},
        {makeDocument<Room13Picture>(), 24, {{"lock1_s4", 17}}, {"solved", "crowbar"}},
        {makeDocument<Room13Notebook>(), 1, {{"background", 0}}, {}},
    });
}

// Each dial's states as positions of its collection: the one shown and the one flagged correct.
void expectDials(const std::vector<Room::Sprites>& dials, const std::vector<int>& starts,
                 const std::vector<int>& answers) {
    // Only starts is measured against the dials; the caller must pass as many answers, since both
    // lists are read with the same position.
    ASSERT_EQ(dials.size(), starts.size());
    for (size_t dial = 0; dial < dials.size(); ++dial) {
        SCOPED_TRACE("dial " + std::to_string(dial + 1));
        // Positions are gathered in lists instead of stopping at the first match, so a dial with
        // no state or with two states shown or flagged fails too.
        std::vector<int> shown, correct;
        for (size_t state = 0; state < dials[dial].size(); ++state) {
            if (dials[dial][state]->enabled()) shown.push_back(static_cast<int>(state));
            if (dials[dial][state]->isCorrect) correct.push_back(static_cast<int>(state));
        }
        EXPECT_EQ(shown, std::vector<int>{starts[dial]});
        EXPECT_EQ(correct, std::vector<int>{answers[dial]});
    }
}

TEST(Room13DocumentsTest, EachDialShowsOneStateAndHasOneAnswer) {
    const auto picture = makeDocument<Room13Picture>();
    EXPECT_EQ(namesOf(picture->lock2_sCollection), (Names{"lock2_s1", "lock2_s2", "lock2_s3", "lock2_s4"}));
    // Positions count from 0: the first dial shows lock1_s3 and its answer is lock1_s4. No dial
    // starts on its answer, so each has to be turned.
    expectDials(picture->lockCollection_sCollection, {2, 0, 2, 1}, {3, 3, 3, 3});

    const auto end = makeDocument<Room13MinigameEnd>();
    EXPECT_EQ(namesOf(end->lockCollection), (Names{"lock1", "lock2", "lock3", "lock4", "lock5", "lock6"}));
    // All six start on their first state, which is already right for the first dial; the second
    // has to reach position 5, its sixth state.
    expectDials(end->lockCollection_sCollection, {0, 0, 0, 0, 0, 0}, {0, 5, 1, 2, 3, 4});
    for (const auto& dial : end->lockCollection) {
        EXPECT_FALSE(dial->enabled()) << dial->name() << " shows before the components are in";
        // The bounds make the whole face tappable; they are no hit area.
        const auto bounds = std::dynamic_pointer_cast<InteractiveSprite>(dial->getChildByName(dial->name() + "_bounds"));
        ASSERT_TRUE(bounds) << dial->name();
        EXPECT_TRUE(bounds->enabled());
        EXPECT_EQ(dial->hitArea(), nullptr);
    }
}

TEST(Room13DocumentsTest, TheTilesAndTheirMarkersPairByPosition) {
    const auto brick = makeDocument<Room13MinigameBrick>();
    ASSERT_EQ(brick->sCollection.size(), 9U);
    ASSERT_EQ(brick->markerCollection.size(), 9U);
    // Tile and marker are linked by nothing but their shared position in the two collections, so
    // names and coordinates are checked pair by pair.
    for (size_t i = 0; i < 9; ++i) {
        const auto& tile = brick->sCollection[i];
        const auto& marker = brick->markerCollection[i];
        EXPECT_EQ(tile->name(), "s" + std::to_string(i + 1));
        EXPECT_EQ(marker->name(), "marker" + std::to_string(i + 1));
        EXPECT_FALSE(tile->enabled());
        EXPECT_DOUBLE_EQ(marker->startAlpha(), 0.2);
        // The marker lies over its tile's hit area.
        const auto area = tile->hitArea();
        ASSERT_TRUE(area) << tile->name();
        EXPECT_DOUBLE_EQ(marker->x(), area->x()) << marker->name();
        EXPECT_DOUBLE_EQ(marker->y(), area->y()) << marker->name();
    }
    EXPECT_EQ(brick->hole->blendMode(), platform::BlendMode::Multiply);
}

TEST(Room13DocumentsTest, TheMarkersAndTheMechanismsDialsShareOneSetOfPictures) {
    const auto brickLog = std::make_shared<level_test::AssetLog>();
    // Built directly, not through makeDocument, so that the test keeps hold of the log the
    // constructor fills.
    Room13MinigameBrick brick(brickLog);
    // Nine requests for the one picture named after marker 9 mean that every marker uses it.
    EXPECT_EQ(std::count(brickLog->requested.begin(), brickLog->requested.end(), "Room13MinigameBrick_marker9"), 9);

    const auto endLog = std::make_shared<level_test::AssetLog>();
    Room13MinigameEnd end(endLog);
    for (int state = 1; state <= 6; ++state) {
        // The faces carry the sixth dial's name but serve all the dials, so each of the six is
        // requested six times, once per dial. That makes 36 requests, and two other pictures bring
        // the total to 38.
        const std::string face = "Room13MinigameEnd_lock6_s" + std::to_string(state);
        EXPECT_EQ(std::count(endLog->requested.begin(), endLog->requested.end(), face), 6) << face;
    }
    EXPECT_EQ(endLog->requested.size(), 2U + 36U) << "the background, the components and six faces per dial";
}

TEST(Room13DocumentsTest, FaintObjectsKeepTheirStartAlpha) {
    // The expected values are 194, 196 and 145 divided by 255, written out far enough for the 1e-9
    // tolerance.
    EXPECT_NEAR(makeDocument<Room13Items>()->acid->startAlpha(), 0.760784313725, 1e-9);
    EXPECT_NEAR(makeDocument<Room13Right>()->crowbar->startAlpha(), 0.76862745098, 1e-9);
    EXPECT_NEAR(makeDocument<Room13Statue>()->diamond->startAlpha(), 0.56862745098, 1e-9);
}

}  // namespace
