/*
 * Builds the Room2 documents on the headless platform and compares their object lists, indices,
 * dial faces and requested pictures with fixed tables. The two dial tests use Room2RightStatue
 * alone: one reads the faces through its nested collections, the other hands it a package that
 * logs the names requested during construction. No level is played here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "content/levels/Room2/Room2Down.h"
#include "content/levels/Room2/Room2Drawbridge.h"
#include "content/levels/Room2/Room2Items.h"
#include "content/levels/Room2/Room2LeftStatue.h"
#include "content/levels/Room2/Room2Main.h"
#include "content/levels/Room2/Room2RightStatue.h"
#include "content/levels/Room2/Room2Window.h"
#include "escapes/RoomObjects.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

using level_test::makeDocument;
using level_test::Names;
using escapes_test::namesOf;
using level_test::AssetLog;

class Room2DocumentsTest : public ::testing::Test {
protected:
    platform::headless::HeadlessPlatform headless;
};

TEST_F(Room2DocumentsTest, EveryDocumentHoldsItsObjectsInCreationOrderAndSharesNothing) {
    const std::pair<std::shared_ptr<IDocument>, size_t> cases[] = {
        {makeDocument<Room2Items>(), 5},      {makeDocument<Room2Main>(), 15},        {makeDocument<Room2Down>(), 6},
        {makeDocument<Room2Drawbridge>(), 3}, {makeDocument<Room2LeftStatue>(), 3},   {makeDocument<Room2RightStatue>(), 41},
        {makeDocument<Room2Window>(), 1},
    };
    for (const auto& [document, count] : cases) {
        SCOPED_TRACE(document->name());
        // Fatal on a mismatch, because the loop below indexes allObjects up to count and would
        // read past a shorter list.
        ASSERT_EQ(document->allObjects.size(), count);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(document->allObjects[i]->index, static_cast<int>(i));
            EXPECT_EQ(document->allObjects[i]->documentName, document->name());
        }
        EXPECT_TRUE(document->sharedSprites().empty());
    }
}

TEST_F(Room2DocumentsTest, DialFacesAreCreatedFromSixDownButCollectedFromOneUpWithOneCorrectEach) {
    const auto statue = makeDocument<Room2RightStatue>();
    EXPECT_EQ(namesOf(statue->lockCollection), (Names{"lock1", "lock2", "lock3", "lock4", "lock5"}));
    // Faces are created from six down, so lock1_c1 at 40 is the last of the 41 objects and
    // lock1_c6, five places earlier, has index 35.
    EXPECT_EQ(statue->lock1_c1->index, 40);
    EXPECT_EQ(statue->lock1_cCollection.front(), statue->lock1_c1);
    ASSERT_EQ(statue->lockCollection_cCollection.size(), 5u);
    // Dial k's correct face, and its index: lock1_c6, lock2_c5, lock3_c3, lock4_c4, lock5_c2.
    const std::pair<size_t, int> answers[] = {{5, 35}, {4, 28}, {2, 22}, {3, 13}, {1, 7}};
    for (size_t dial = 0; dial < 5; ++dial) {
        SCOPED_TRACE("lock" + std::to_string(dial + 1));
        const auto& faces = statue->lockCollection_cCollection[dial];
        ASSERT_EQ(faces.size(), 6u);
        for (size_t face = 0; face < faces.size(); ++face) {
            // Position 0 is face 1, the one enabled at the start, and no answer is position 0, so
            // every dial starts wrong. Dial 1 has its answer at position 5, which is face 6.
            EXPECT_EQ(faces[face]->isCorrect, face == answers[dial].first);
            EXPECT_EQ(faces[face]->enabled(), face == 0);
        }
        EXPECT_EQ(faces[answers[dial].first]->index, answers[dial].second);
    }
}

// Every dial shows the face pictures of lock5, so equal faces look alike and
// the bundle holds no face pictures of lock1 to lock4.
TEST_F(Room2DocumentsTest, AllDialsShowTheFacePicturesOfLockFive) {
    const auto log = std::make_shared<AssetLog>();
    Room2RightStatue statue(log);
    Names expected = {"Room2RightStatue_background"};
    // The dial number never enters the name: the outer loop just repeats lock5's six faces five
    // times, giving 30 names after the background.
    for (int dial = 5; dial >= 1; --dial) {
        for (int face = 6; face >= 1; --face) expected.push_back("Room2RightStatue_lock5_c" + std::to_string(face));
    }
    EXPECT_EQ(log->requested, expected);
}

}  // namespace
