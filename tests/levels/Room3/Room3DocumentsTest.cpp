/*
 * Checks the Room3 documents against fixed counts, indices and picture names, and checks which
 * sprites change together once the documents belong to one room. The first three tests build
 * documents on their own; the last builds a whole Room3, takes its scenes by position and toggles
 * sprites in one document while watching another. The chest's five dials of eight faces get the
 * closest look, since their order in the document runs against their order in the collections.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room3/Room3Chest.h"
#include "content/levels/Room3/Room3Clock.h"
#include "content/levels/Room3/Room3Items.h"
#include "content/levels/Room3/Room3LetterZoom.h"
#include "content/levels/Room3/Room3Main.h"
#include "content/levels/Room3/Room3Table.h"
#include "content/levels/Room3/Room3Upstairs.h"
#include "game/levels/Room3/Room3.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

using level_test::makeDocument;
using level_test::Names;
using escapes_test::namesOf;

TEST(Room3DocumentsTest, EveryDocumentHoldsItsObjectsInCreationOrder) {
    level_test::expectObjectsInCreationOrder(*makeDocument<Room3Items>(), 5, {});
    // gearPlaced stands in this list but not in the clock's, and the last test shows that the two
    // sprites of that name do not follow each other.
    level_test::expectObjectsInCreationOrder(*makeDocument<Room3Main>(), 10, {"stuffMoved", "faceOpen", "gearPlaced"});
    level_test::expectObjectsInCreationOrder(*makeDocument<Room3Chest>(), 53, {"chestOpen"});
    level_test::expectObjectsInCreationOrder(*makeDocument<Room3Clock>(), 29, {"faceOpen"});
    level_test::expectObjectsInCreationOrder(*makeDocument<Room3LetterZoom>(), 1, {});
    level_test::expectObjectsInCreationOrder(*makeDocument<Room3Table>(), 6, {"stuffMoved", "letterOpener"});
    level_test::expectObjectsInCreationOrder(*makeDocument<Room3Upstairs>(), 9, {"chestOpen"});
    const auto chest = makeDocument<Room3Chest>();
    // Ties an index to a named member: 40 is also the index of dial 2's correct face in the next
    // test.
    EXPECT_EQ(chest->allObjects[40], chest->lock2_a1);
}

TEST(Room3DocumentsTest, DialFacesAreCreatedFromEightDownButCollectedFromOneUp) {
    const auto chest = makeDocument<Room3Chest>();
    EXPECT_EQ(namesOf(chest->lockCollection), (Names{"lock1", "lock2", "lock3", "lock4", "lock5"}));
    ASSERT_EQ(chest->lockCollection_aCollection.size(), 5u);
    // The answer, left to right: faces 7, 1, 2, 5 and 8.
    const int correctIndex[] = {44, 40, 29, 16, 3};
    for (size_t dial = 0; dial < 5; ++dial) {
        SCOPED_TRACE(dial + 1);
        const auto& faces = chest->lockCollection_aCollection[dial];
        ASSERT_EQ(faces.size(), 8u);
        const std::string stem = "lock" + std::to_string(dial + 1) + "_a";
        for (size_t k = 0; k < 8; ++k) {
            EXPECT_EQ(faces[k]->name(), stem + std::to_string(k + 1));
            // a8 comes first in the document, a1 last.
            EXPECT_EQ(faces[k]->index, faces[0]->index - static_cast<int>(k));
            // Face 1 is showing at the start, so dial 2 is already right before it is turned.
            EXPECT_EQ(faces[k]->enabled(), k == 0);
            EXPECT_EQ(faces[k]->isCorrect, faces[k]->index == correctIndex[dial]);
        }
    }
}

TEST(Room3DocumentsTest, EveryDialAsksForTheFacesOfDialFive) {
    const auto package = std::make_shared<level_test::AssetLog>();
    Room3Chest chest(package);
    Names faces;
    for (const std::string& asset : package->requested) {
        // Keeps the names of dial faces and drops the chest's other pictures; five dials of eight
        // faces leave 40.
        if (asset.find("_a") != std::string::npos) faces.push_back(asset);
    }
    ASSERT_EQ(faces.size(), 40u);
    for (size_t i = 0; i < faces.size(); ++i) {
        // Counts 8 down to 1 and starts over for the next dial: i = 0 gives 8, i = 7 gives 1 and i
        // = 8 gives 8 again.
        EXPECT_EQ(faces[i], "Room3Chest_lock5_a" + std::to_string(8 - i % 8));
    }
}

TEST(Room3DocumentsTest, SharedObjectsFollowTheirPartnersOnly) {
    platform::headless::HeadlessPlatform headless;
    const auto room = std::make_shared<Room3>(std::make_shared<EmptyPackage>(), 3);
    const auto& scenes = room->scenes();
    // The casts depend on the order of the room's scenes. A scene of another type gives a null
    // pointer, which the assertion below catches before it is used.
    const auto main = std::dynamic_pointer_cast<Room3Main>(scenes[1]);
    const auto chest = std::dynamic_pointer_cast<Room3Chest>(scenes[2]);
    const auto clock = std::dynamic_pointer_cast<Room3Clock>(scenes[3]);
    const auto table = std::dynamic_pointer_cast<Room3Table>(scenes[5]);
    const auto upstairs = std::dynamic_pointer_cast<Room3Upstairs>(scenes[6]);
    ASSERT_TRUE(main && chest && clock && table && upstairs);
    // Both directions of every pair are listed. The first row of a pair toggles the two sprites
    // and the second, starting from the partner, toggles them back.
    const std::pair<InteractiveSpritePtr, InteractiveSpritePtr> pairs[] = {
        {table->stuffMoved, main->stuffMoved},
        {main->stuffMoved, table->stuffMoved},
        {clock->faceOpen, main->faceOpen},
        {main->faceOpen, clock->faceOpen},
        {chest->chestOpen, upstairs->chestOpen},
        {upstairs->chestOpen, chest->chestOpen},
    };
    for (const auto& [changed, partner] : pairs) {
        SCOPED_TRACE(changed->documentName + "." + changed->name());
        changed->setEnabled(!changed->enabled());
        EXPECT_EQ(partner->enabled(), changed->enabled());
    }
    // The gear is tried with both values: switching the clock's on must not switch on the main
    // view's, and switching it off must not switch that one off.
    clock->gearPlaced->setEnabled(true);
    EXPECT_FALSE(main->gearPlaced->enabled());
    main->gearPlaced->setEnabled(true);
    clock->gearPlaced->setEnabled(false);
    EXPECT_TRUE(main->gearPlaced->enabled());
    room->dispose();
}

}  // namespace
