/*
 * Builds the documents of level 4 and checks what they hold: creation order, start states, alphas,
 * hit areas, collections and the pictures asked for. The first four tests make documents on their
 * own and read their fields directly. The last builds a whole Room4, because it follows a change
 * in one scene to its namesake in another. The two tests that switch objects on or off first
 * create a HeadlessPlatform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room4/Room4Book.h"
#include "content/levels/Room4/Room4Bookcase.h"
#include "content/levels/Room4/Room4BookcaseBack.h"
#include "content/levels/Room4/Room4Chair.h"
#include "content/levels/Room4/Room4Fireplace.h"
#include "content/levels/Room4/Room4Items.h"
#include "content/levels/Room4/Room4Main.h"
#include "content/levels/Room4/Room4Mantle.h"
#include "content/levels/Room4/Room4Musket.h"
#include "game/levels/Room4/Room4.h"
#include "escapes/RoomObjects.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

using level_test::makeDocument;
using level_test::Names;
using escapes_test::namesOf;

TEST(Room4DocumentsTest, EveryDocumentHoldsItsObjectsInCreationOrder) {
    // Indices count from 0, so barrelRope at 11 is the last of the 12 objects. The closing list
    // names the sprites shared with another scene. The bookcase has a glowStone too but lists
    // none, because that stone is separate from the one in the main view and on the chair.
    const std::vector<level_test::DocumentCase> cases = {
        {makeDocument<Room4Items>(), 12, {{"barrelRope", 11}}, {}},
        {makeDocument<Room4Main>(), 14, {{"bookcase", 13}}, {"boxOpen", "gun", "musket", "glowStone", "stairs"}},
        {makeDocument<Room4Book>(), 10, {{"knife", 8}}, {}},
        {makeDocument<Room4Bookcase>(), 8, {{"button", 7}}, {}},
        {makeDocument<Room4BookcaseBack>(), 5, {{"cap", 3}}, {}},
        {makeDocument<Room4Chair>(), 7, {{"rope", 5}}, {"glowStone", "gun"}},
        {makeDocument<Room4Fireplace>(), 6, {{"stairs", 3}}, {"stairs"}},
        {makeDocument<Room4Mantle>(), 15, {{"inserted3", 13}}, {"boxOpen", "musket"}},
        {makeDocument<Room4Musket>(), 5, {{"barrel", 3}}, {}},
    };
    level_test::expectDocumentsInCreationOrder(cases);
    // No object of the level is flagged as a dial's answer.
    for (const auto& c : cases) {
        for (const auto& object : c.document->allObjects)
            EXPECT_FALSE(object->isCorrect) << c.document->name() << "." << object->name();
    }
}

TEST(Room4DocumentsTest, TheThirdKeyPositionShowsThePictureOfTheFirst) {
    const auto package = std::make_shared<level_test::AssetLog>();
    const auto mantle = std::make_shared<Room4Mantle>(package);
    // The log holds the names the mantle asked its package for. Two requests for inserted1 and
    // none for inserted3 mean that the third position borrows the first one's picture, while it
    // stays an object of its own in the collection.
    EXPECT_EQ(std::count(package->requested.begin(), package->requested.end(), "Room4Mantle_inserted1"), 2);
    EXPECT_EQ(std::count(package->requested.begin(), package->requested.end(), "Room4Mantle_inserted3"), 0);
    // The mantle has 15 objects but makes 8 requests, so the objects without a picture must not
    // ask for one.
    EXPECT_EQ(package->requested.size(), 8u) << "one picture per image";
    EXPECT_EQ(namesOf(mantle->insertedCollection), (Names{"inserted1", "inserted2", "inserted3"}));
}

TEST(Room4DocumentsTest, StartStatesAlphasHitAreasAndCollectionsFollowTheTables) {
    const auto back = makeDocument<Room4BookcaseBack>();
    // Alphas come as bytes out of 255: 176 gives about 0.690, and the diamond's 145 about 0.569.
    // An object that starts disabled, as the diamond does, still reports the alpha it will have
    // once shown.
    EXPECT_NEAR(back->windingKey->startAlpha(), 176.0 / 255, 1e-9);
    const auto mantle = makeDocument<Room4Mantle>();
    EXPECT_NEAR(mantle->diamond->startAlpha(), 145.0 / 255, 1e-9);
    EXPECT_FALSE(mantle->diamond->enabled());
    EXPECT_TRUE(mantle->diamond->hitArea());
    const auto book = makeDocument<Room4Book>();
    EXPECT_EQ(namesOf(book->buckleCollection), (Names{"buckle1", "buckle2", "buckle3"}));
    EXPECT_TRUE(book->closedBook->enabled());
    EXPECT_FALSE(book->openBook->enabled());
    const auto bookcase = makeDocument<Room4Bookcase>();
    // The button starts off; it appears in play when the book leaves the bookcase.
    EXPECT_FALSE(bookcase->button->enabled());
    EXPECT_TRUE(bookcase->button->isDummy);
    const auto fireplace = makeDocument<Room4Fireplace>();
    EXPECT_FALSE(fireplace->lock->enabled());
    EXPECT_FALSE(fireplace->stairs->enabled());
}

// The fades of the two faint objects end at their own alpha, not at 1.
TEST(Room4DocumentsTest, TheFaintKeyAndScarabFadeToTheirStartAlpha) {
    // Declared before the documents, so it exists when they are built and is destroyed after them.
    // Its clock moves only through advance().
    platform::headless::HeadlessPlatform headless;
    const auto back = makeDocument<Room4BookcaseBack>();
    const auto mantle = makeDocument<Room4Mantle>();
    // The winding key starts enabled, so it is switched off first to make the later
    // setEnabled(true) a real change. The diamond starts disabled and needs one call.
    back->windingKey->setEnabled(false);
    mantle->diamond->setEnabled(true);
    back->windingKey->setEnabled(true);
    headless.advance(1000);
    EXPECT_NEAR(back->windingKey->alpha(), 176.0 / 255, 1e-9);
    EXPECT_NEAR(mantle->diamond->alpha(), 145.0 / 255, 1e-9);
}

TEST(Room4DocumentsTest, SharedSpritesFollowTheirNamesakesOnly) {
    platform::headless::HeadlessPlatform headless;
    const auto room = std::make_shared<Room4>(std::make_shared<EmptyPackage>(), 4);
    const auto& scenes = room->scenes();
    // Scenes are picked by position, in the same order as the table in the first test: 1 is the
    // main view, 7 the mantle. A scene of another type casts to null, and the ASSERT_TRUE below
    // stops the test before a null is used.
    const auto main = std::dynamic_pointer_cast<Room4Main>(scenes[1]);
    const auto bookcase = std::dynamic_pointer_cast<Room4Bookcase>(scenes[3]);
    const auto chair = std::dynamic_pointer_cast<Room4Chair>(scenes[5]);
    const auto fireplace = std::dynamic_pointer_cast<Room4Fireplace>(scenes[6]);
    const auto mantle = std::dynamic_pointer_cast<Room4Mantle>(scenes[7]);
    ASSERT_TRUE(main && bookcase && chair && fireplace && mantle);
    // The order matters: the chair's stone hides the main view's, and the bookcase's stone, shown
    // afterwards, must not bring it back. The clock is not advanced before the checks, so the
    // enabled state has to follow at once and not wait for a fade.
    chair->glowStone->setEnabled(false);
    bookcase->glowStone->setEnabled(true);
    chair->gun->setEnabled(false);
    mantle->musket->setEnabled(false);
    mantle->boxOpen->setEnabled(true);
    fireplace->stairs->setEnabled(true);
    EXPECT_FALSE(main->glowStone->enabled()) << "the placed stone is not the chair's";
    EXPECT_FALSE(main->gun->enabled());
    EXPECT_FALSE(main->musket->enabled());
    EXPECT_TRUE(main->boxOpen->enabled());
    EXPECT_TRUE(main->stairs->enabled());
    room->dispose();
}

}  // namespace
