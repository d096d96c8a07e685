/*
 * Checks the documents of Room14 as they are built, without playing the level: their object counts
 * and indexes, the start and answer of each dial, and the collections, ring centres and start
 * opacities. makeDocument supplies the documents, and the expected values stand in tables beside
 * the checks. The dials go through dialStates, which reduces their sprites to two rows of numbers
 * that can be compared with such a table. The played tests depend on the same values, since the
 * distance from a dial's start to its answer decides how many presses solve it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room14/Room14Balcony.h"
#include "content/levels/Room14/Room14CombinationLock.h"
#include "content/levels/Room14/Room14Desk.h"
#include "content/levels/Room14/Room14End.h"
#include "content/levels/Room14/Room14Items.h"
#include "content/levels/Room14/Room14Main.h"
#include "content/levels/Room14/Room14MinigameGarden.h"
#include "content/levels/Room14/Room14MinigamePlanet.h"
#include "content/levels/Room14/Room14MinigameWall.h"
#include "content/levels/Room14/Room14Right.h"
#include "content/levels/Room14/Room14Scope.h"
#include "escapes/RoomObjects.h"
#include "levels/LevelTestSupport.h"

namespace {

using escapes_test::namesOf;
using level_test::makeDocument;
using level_test::Names;

// Creation order matters because it fixes an object's index. rotator1 has index 3 here, and the
// planet test sees a tap on it recorded as the bytes 7 and 3. Indexes start at 0, as the single
// background of Room14Scope shows.
TEST(Room14DocumentsTest, EveryDocumentHoldsItsObjectsInCreationOrder) {
    level_test::expectDocumentsInCreationOrder({
        {makeDocument<Room14Balcony>(), 11, {{"end", 8}}, {"chain", "ledderDown"}},
        {makeDocument<Room14CombinationLock>(), 30, {{"lock1_s1", 28}}, {"chain"}},
        {makeDocument<Room14Items>(), 10, {{"bowAndArrow", 7}}, {}},
        {makeDocument<Room14Desk>(), 4, {{"dust", 2}}, {}},
        {makeDocument<Room14Main>(), 15, {{"scopelook", 8}}, {}},
        {makeDocument<Room14MinigamePlanet>(), 11, {{"rotator1", 3}}, {}},
        {makeDocument<Room14MinigameWall>(), 54, {{"lock3_s2", 35}}, {}},
        {makeDocument<Room14Right>(), 14, {{"planetBeforeFall", 7}}, {}},
        {makeDocument<Room14MinigameGarden>(), 28, {{"beforeBush", 25}}, {}},
        {makeDocument<Room14End>(), 9, {{"bushPot", 7}}, {"ledderDown", "chain"}},
        {makeDocument<Room14Scope>(), 1, {{"background", 0}}, {}},
    });
}

// Per dial, in dial order: the state number shown at the start and the one flagged correct.
struct DialStates {
    std::vector<int> start, answer;
};

// States are numbered from 1, which leaves 0 to mean that none was found and -1 that there were
// several. With states 2 and 4 enabled, shown becomes 2 and then -1, and a further one would leave
// it at -1. The tables expect positive numbers, so both faults fail the comparison.
DialStates dialStates(const std::vector<std::vector<InteractiveSpritePtr>>& states) {
    DialStates found;
    for (const auto& dial : states) {
        int shown = 0, correct = 0;
        for (size_t k = 0; k < dial.size(); ++k) {
            if (dial[k]->enabled()) shown = shown ? -1 : static_cast<int>(k) + 1;
            if (dial[k]->isCorrect) correct = correct ? -1 : static_cast<int>(k) + 1;
        }
        found.start.push_back(shown);
        found.answer.push_back(correct);
    }
    return found;
}

TEST(Room14DocumentsTest, EachDialShowsOneStartStateAndFlagsOneAnswer) {
    const auto wall = makeDocument<Room14MinigameWall>();
    const auto garden = makeDocument<Room14MinigameGarden>();
    const auto lock = makeDocument<Room14CombinationLock>();
    struct Case {
        std::string name;
        std::vector<std::vector<InteractiveSpritePtr>> states;
        Names dials;
        DialStates expected;
    };
    // The distance between the two rows gives the turns. In the garden lock1 needs one turn and
    // lock3 three, while lock2 and lock4 start on their answers. On the wall lock8 goes from 2
    // over 3 and 4 round to 1, again three turns.
    const Case cases[] = {
        {"wall", wall->lockCollection_sCollection, namesOf(wall->lockCollection),
         {{2, 2, 2, 2, 2, 2, 2, 2}, {1, 4, 3, 3, 3, 3, 4, 1}}},
        {"garden", garden->lockCollection_sCollection, namesOf(garden->lockCollection), {{1, 1, 1, 1}, {2, 1, 4, 1}}},
        {"final", lock->lockCollection_sCollection, namesOf(lock->lockCollection), {{1, 1, 1, 1}, {1, 4, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.states.size(), c.dials.size());
        for (size_t i = 0; i < c.dials.size(); ++i) EXPECT_EQ(c.dials[i], "lock" + std::to_string(i + 1));
        const DialStates found = dialStates(c.states);
        EXPECT_EQ(found.start, c.expected.start);
        EXPECT_EQ(found.answer, c.expected.answer);
    }
    // A state that borrows another dial's picture is still its own object.
    EXPECT_EQ(wall->lock3_s2->name(), "lock3_s2");
    EXPECT_EQ(wall->lock3_s2->index, 35);
    EXPECT_NE(wall->lock3_s2, wall->lock8_s2);
}

TEST(Room14DocumentsTest, CollectionsRingsAndStartAlphasAreThoseOfTheLevel) {
    const auto planet = makeDocument<Room14MinigamePlanet>();
    EXPECT_EQ(namesOf(planet->rotatorCollection), (Names{"rotator1", "rotator2", "rotator3"}));
    // lock2 and lock3 are the tap areas for rotator2 and rotator3. rotator1 is tapped directly and
    // has no entry here.
    EXPECT_EQ(namesOf(planet->lockCollection), (Names{"lock2", "lock3"}));
    EXPECT_EQ(namesOf(planet->putPlanetCollection), Names{"putPlanet2"});
    // The rings turn about one common centre.
    for (const auto& ring : planet->rotatorCollection) {
        EXPECT_DOUBLE_EQ(ring->x(), planet->rotator1->x()) << ring->name();
        EXPECT_DOUBLE_EQ(ring->y(), planet->rotator1->y()) << ring->name();
    }
    const auto items = makeDocument<Room14Items>();
    EXPECT_EQ(namesOf(items->planetCollection), (Names{"planet1", "planet2"}));

    // Opacities are written as parts of 255, so 66 stands for about 0.259. ruber and planet2 each
    // appear in two documents and must start with the same opacity in both.
    const std::pair<InteractiveSpritePtr, int> alphas[] = {
        {makeDocument<Room14Balcony>()->diamond1, 66}, {makeDocument<Room14Right>()->diamond2, 171},
        {makeDocument<Room14Right>()->rope, 61},       {items->ruber, 176},
        {items->planet2, 143},                         {makeDocument<Room14End>()->ruber, 176},
        {makeDocument<Room14MinigameWall>()->planet2, 143},
    };
    for (const auto& [sprite, alpha] : alphas) EXPECT_DOUBLE_EQ(sprite->startAlpha(), alpha / 255.0) << sprite->name();
}

}  // namespace
