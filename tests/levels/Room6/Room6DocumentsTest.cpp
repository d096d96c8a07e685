/*
 * Builds the level's documents one at a time with makeDocument, without playing the level, and
 * compares their starting state with tables written out by hand. The first test fixes the object
 * order and the shared objects of the documents, the second looks closely at the right table's
 * three dials with their faces and answers, and the third compares objects that carry one name in
 * two views. Nothing is tapped or advanced, so a failure here points at how a document is built
 * and not at how the level plays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room6/Room6Fireplace.h"
#include "content/levels/Room6/Room6Items.h"
#include "content/levels/Room6/Room6Main.h"
#include "content/levels/Room6/Room6Painting.h"
#include "content/levels/Room6/Room6TableCenter.h"
#include "content/levels/Room6/Room6TableLeft.h"
#include "content/levels/Room6/Room6TableRight.h"
#include "content/levels/Room6/Room6Upper.h"
#include "levels/LevelTestSupport.h"

namespace {

using level_test::makeDocument;
using level_test::Names;
using escapes_test::namesOf;

// The replay stores object indices, so every document's order is checked whole.
TEST(Room6DocumentsTest, EveryDocumentHoldsItsObjectsInCreationOrderWithItsSharedOnes) {
    // In these cases shared is a subset of objects, in the same relative order.
    struct Case {
        std::shared_ptr<IDocument> document;
        Names objects;
        Names shared;
    };
    // A name found in two views need not be shared on both sides: specialGlassBackground is in the
    // main view's shared list but not in the right table's, while potionOpen is in both.
    const Case cases[] = {
        {makeDocument<Room6Items>(),
         {"fork", "ribbon", "nuts", "slingshot", "knife", "corkscrew", "tweezers", "key", "slingshotLoaded", "glass",
          "ladders"},
         {}},
        {makeDocument<Room6Main>(),
         {"background", "ladders", "ladders_area", "rubbertapeCut", "laddersStart", "specialGlassBackground",
          "chandelierCut", "doorUnlocked", "potionOpen", "righttable_area", "righttable", "chandelier_area",
          "chandelier", "lefttable_area", "lefttable", "centertable_area", "centertable", "placeLadders_area",
          "placeLadders", "painting_area", "painting", "fireplace_area", "fireplace"},
         {"rubbertapeCut", "laddersStart", "specialGlassBackground", "doorUnlocked", "potionOpen"}},
        {makeDocument<Room6Fireplace>(), {"background", "corkscrew", "corkscrew_area", "diamond2", "diamond2_area"}, {}},
        {makeDocument<Room6Painting>(),
         {"background", "rubbertapeCut", "rubberTape", "rubberTape_area", "laddersStart", "knife_area", "knife"},
         {"rubbertapeCut", "laddersStart"}},
        {makeDocument<Room6TableCenter>(),
         {"background", "tweezers", "crystalDropped", "potionPoured", "crystalDropped_area", "key"},
         {}},
        {makeDocument<Room6TableLeft>(),
         {"background", "fork", "fork_area", "knife", "knife_area", "diamond1", "diamond1_area"},
         {}},
        {makeDocument<Room6TableRight>(),
         {"background", "potionOpen", "lock3", "lock3_bounds", "lock3_s8", "lock3_s7", "lock3_s6", "lock3_s5",
          "lock3_s4", "lock3_s3", "lock3_s2", "lock3_s1", "lock2", "lock2_bounds", "lock2_s5", "lock2_s4",
          "lock2_s3", "lock2_s2", "lock2_s1", "lock1", "lock1_bounds", "lock1_s3", "lock1_s2", "lock1_s1",
          "specialGlassBackground", "specialGlass", "corkscrew_area", "corkscrew", "nuts", "nuts_area"},
         {"potionOpen"}},
        {makeDocument<Room6Upper>(), {"background", "doorUnlocked", "lockedDoor_area", "lockedDoor"}, {"doorUnlocked"}},
    };
    for (const Case& c : cases) level_test::expectObjectsNamedInCreationOrder(*c.document, c.objects, c.shared);
}

TEST(Room6DocumentsTest, TheDialsStartHiddenOnTheirFirstFacesWithOneCorrectFaceEach) {
    const auto table = makeDocument<Room6TableRight>();
    EXPECT_EQ(namesOf(table->lockCollection), (Names{"lock1", "lock2", "lock3"}));
    // The faces run upwards here, the reverse of their creation order, where lock3_s8 comes before
    // lock3_s1. Lists indexed by dial must all keep the order lock1, lock2, lock3.
    const std::vector<Names> faces = {
        {"lock1_s1", "lock1_s2", "lock1_s3"},
        {"lock2_s1", "lock2_s2", "lock2_s3", "lock2_s4", "lock2_s5"},
        {"lock3_s1", "lock3_s2", "lock3_s3", "lock3_s4", "lock3_s5", "lock3_s6", "lock3_s7", "lock3_s8"},
    };
    // With the dials starting on s1, the answers lie two, one and six steps further on.
    const Names answers = {"lock1_s3", "lock2_s2", "lock3_s7"};
    // The loop indexes by faces.size(), so a shorter collection must stop the test here before it
    // is read past its end.
    ASSERT_EQ(table->lockCollection_sCollection.size(), faces.size());
    for (size_t dial = 0; dial < faces.size(); ++dial) {
        SCOPED_TRACE(table->lockCollection[dial]->name());
        const auto& collection = table->lockCollection_sCollection[dial];
        EXPECT_EQ(namesOf(collection), faces[dial]);
        EXPECT_FALSE(table->lockCollection[dial]->enabled());
        for (const auto& face : collection) {
            // A face has its own enabled flag beside its dial's: the first face is on although the
            // dial is off.
            EXPECT_EQ(face->enabled(), face == collection.front()) << face->name();
            EXPECT_EQ(face->isCorrect, face->name() == answers[dial]) << face->name();
        }
    }
}

TEST(Room6DocumentsTest, SameNamedObjectsTakeTapsInOneViewOnly) {
    const auto main = makeDocument<Room6Main>();
    const auto painting = makeDocument<Room6Painting>();
    const auto upper = makeDocument<Room6Upper>();
    // The shared picture appears in both views, but its mouse flag belongs to each view's own
    // object.
    EXPECT_FALSE(main->laddersStart->mouseEnabled());
    EXPECT_TRUE(painting->laddersStart->mouseEnabled());
    EXPECT_FALSE(main->doorUnlocked->mouseEnabled());
    EXPECT_TRUE(upper->doorUnlocked->mouseEnabled());
    // 173 / 255 is about 0.678; the tolerance absorbs floating-point rounding.
    EXPECT_NEAR(main->laddersStart->alpha(), 173.0 / 255, 1e-9);
}

}  // namespace
