/*
 * Builds the documents of level 9 one by one, without playing the level, and checks what their
 * constructors set up. RecordingPackage stands in for the real assets: it answers each request
 * with a small bitmap and keeps the id, so the requests can be compared after construction. The
 * tests cover the names and order of the objects, which pictures the lock and the cage use, and
 * the start faces and answers of the dials. Replays depend on the order, so moving an object in a
 * document breaks replays stored earlier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room9/Room9BirdCage.h"
#include "content/levels/Room9/Room9Book.h"
#include "content/levels/Room9/Room9BowlMagicZoom.h"
#include "content/levels/Room9/Room9Cabinet.h"
#include "content/levels/Room9/Room9Door.h"
#include "content/levels/Room9/Room9Items.h"
#include "content/levels/Room9/Room9Lock.h"
#include "content/levels/Room9/Room9Main.h"
#include "content/levels/Room9/Room9Pipes.h"
#include "content/levels/Room9/Room9Pot.h"
#include "content/levels/Room9/Room9Wood.h"
#include "escapes/RoomObjects.h"
#include "levels/LevelTestSupport.h"
#include "platform/display/BitmapData.h"

namespace {

using escapes_test::namesOf;
using level_test::Names;

// Remembers every asset id a document asks for.
class RecordingPackage : public IPackage {
public:
    // std::get throws if the id holds something other than a string, which would fail the test
    // that built the document. Repeated requests are recorded again and get a new bitmap, so the
    // list shows how often a picture is asked for.
    std::shared_ptr<platform::Bitmap> createBitmap(const AssetId& assetId) override {
        requested.push_back(std::get<std::string>(assetId));
        return std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(4, 4, true, 0xFF00FF00));
    }
    // Nothing is loaded in advance or kept here, so load and dispose have no work to do.
    void dispose() override {}
    void load(const std::string&) override {}

    // Filled in order of request and not cleared, so a test that compares it needs a package of
    // its own.
    Names requested;
};

// The lock's dials from the right: each group, its bounds and its faces from 10 down.
Names lockObjects() {
    Names names{"background"};
    // The dials run from 4 down to 1, and each adds twelve names: lock4, lock4_bounds, lock4_s10
    // down to lock4_s1, then lock3 and so on. With the background that makes 1 + 4 * 12 = 49.
    for (int dial = 4; dial >= 1; --dial) {
        const std::string group = "lock" + std::to_string(dial);
        names.push_back(group);
        names.push_back(group + "_bounds");
        for (int face = 10; face >= 1; --face) names.push_back(group + "_s" + std::to_string(face));
    }
    return names;
}

// The creation order is the replay's: a tap is stored as the object's index.
TEST(Room9DocumentsTest, EveryDocumentCreatesItsObjectsInTheReplaysOrder) {
    // Each name in shared also stands in the objects of the same row, so a renamed object may have
    // to be changed in both lists. The pointer to the base interface lets documents of different
    // types sit in one table.
    struct Case {
        std::shared_ptr<IDocument> document;
        Names objects;
        Names shared;
    };
    // One package can serve all the documents here, because this test does not look at the
    // recorded requests.
    const auto package = std::make_shared<RecordingPackage>();
    const Case cases[] = {
        {std::make_shared<Room9Items>(package),
         {"rock", "rockTwo", "spark", "fullGlass", "ratTail", "logs", "blower", "feather", "bowl", "bowlFeather",
          "bowlRatFeather", "bowlMagicZoom", "key"},
         {}},
        {std::make_shared<Room9Main>(package),
         {"background", "rock", "openDrawer", "logs", "rockTwo", "bowl", "appleBox", "openCabinet", "cageDown", "fire",
          "rag", "birdCage_area", "birdCage", "pot_area", "pot", "cabinet_area", "cabinet", "wood_area", "wood",
          "book_area", "book"},
         {"rock", "openDrawer", "logs", "rockTwo", "bowl", "appleBox", "openCabinet", "cageDown", "fire", "rag"}},
        {std::make_shared<Room9BirdCage>(package),
         {"background", "cageUp", "cageDown", "rag", "cageClosed", "cageClosed_area", "key", "feather", "feather_area",
          "key_area"},
         {"cageUp", "cageDown", "rag"}},
        {std::make_shared<Room9Book>(package), {"background"}, {}},
        {std::make_shared<Room9BowlMagicZoom>(package), {"bowl"}, {}},
        {std::make_shared<Room9Cabinet>(package),
         {"background", "bowl", "bowl_area", "rockTwo", "openCabinet", "openDrawer", "blower", "drawer_area", "drawer",
          "rockTwo_area", "cabinetDoor_area", "cabinetDoor"},
         {"bowl", "rockTwo", "openCabinet", "openDrawer"}},
        {std::make_shared<Room9Door>(package), {"background", "hole_area", "hole"}, {}},
        {std::make_shared<Room9Lock>(package), lockObjects(), {}},
        {std::make_shared<Room9Pipes>(package),
         {"background", "element5", "element5_area", "element4", "element4_area", "element3", "element3_area",
          "element2", "element2_area", "element1", "element1_area", "glass", "marker", "ratTail", "ratTail_area",
          "fullGlass", "fullGlass_area"},
         {}},
        {std::make_shared<Room9Pot>(package),
         {"background", "putLogs_area", "putLogs", "logsPot", "fire", "smoke", "fireStrong", "cageDown"},
         {"cageDown"}},
        {std::make_shared<Room9Wood>(package),
         {"background", "diamond", "diamond_area", "appleBox", "appleBoxMoved", "logs", "rock", "rock_area"},
         {"appleBox", "appleBoxMoved", "logs", "rock"}},
    };
    for (const Case& c : cases) level_test::expectObjectsNamedInCreationOrder(*c.document, c.objects, c.shared);
}

// Dials 1 to 3 have objects of their own names but ask for the pictures of dial 4, and the raised
// cage is drawn with the background's picture. The object lists in the test above cannot show
// this, since they hold names and no asset ids.
TEST(Room9DocumentsTest, TheFourDialsShowTheFourthDialsFacesAndTheCageUpTheBackground) {
    const auto lockPackage = std::make_shared<RecordingPackage>();
    const auto lock = std::make_shared<Room9Lock>(lockPackage);
    Names expected{"Room9Lock_background"};
    for (int dial = 4; dial >= 1; --dial) {
        // The id says lock4 for each dial; the outer loop only repeats the ten faces four times.
        // The list has 1 + 4 * 10 = 41 ids, and the groups and their bounds add none.
        for (int face = 10; face >= 1; --face) expected.push_back("Room9Lock_lock4_s" + std::to_string(face));
    }
    // Comparing the whole lists also catches an extra, missing or reordered request.
    EXPECT_EQ(lockPackage->requested, expected);

    // A second package keeps the lock's requests out of the counts below.
    const auto cagePackage = std::make_shared<RecordingPackage>();
    const auto cage = std::make_shared<Room9BirdCage>(cagePackage);
    // One request is for the background itself and the other for cageUp, whose own name must not
    // be asked for.
    EXPECT_EQ(std::count(cagePackage->requested.begin(), cagePackage->requested.end(), "Room9BirdCage_background"), 2);
    EXPECT_EQ(std::count(cagePackage->requested.begin(), cagePackage->requested.end(), "Room9BirdCage_cageUp"), 0);
}

TEST(Room9DocumentsTest, EachDialStartsOnFaceOneAndCollectsItsFacesFromOneUpWithOneAnswer) {
    const auto lock = std::make_shared<Room9Lock>(std::make_shared<RecordingPackage>());
    // The collection runs from lock1 up, against the order of creation, which starts with lock4.
    // The level's code that goes by collection index relies on this.
    EXPECT_EQ(namesOf(lock->lockCollection), (Names{"lock1", "lock2", "lock3", "lock4"}));
    // The answer faces: 2, 5, 4 and 6 from the left.
    const int answers[] = {2, 5, 4, 6};
    // The sizes are asserted before indexing, as a shorter collection would otherwise be read past
    // its end.
    ASSERT_EQ(lock->lockCollection_sCollection.size(), 4u);
    for (int dial = 1; dial <= 4; ++dial) {
        SCOPED_TRACE("dial " + std::to_string(dial));
        // Dials and faces count from 1 in their names and from 0 in the collections: lock2_s5 is
        // lockCollection_sCollection[1][4].
        const auto& faces = lock->lockCollection_sCollection[dial - 1];
        ASSERT_EQ(faces.size(), 10u);
        for (int face = 1; face <= 10; ++face) {
            const auto& sprite = *faces[face - 1];
            EXPECT_EQ(sprite.name(), "lock" + std::to_string(dial) + "_s" + std::to_string(face));
            EXPECT_EQ(sprite.enabled(), face == 1);
            // Exactly one face per dial may be correct. For dial 2 the answer is 5, so lock2_s5
            // has to be marked and its nine other faces unmarked.
            EXPECT_EQ(sprite.isCorrect, face == answers[dial - 1]);
        }
    }
}

}  // namespace
