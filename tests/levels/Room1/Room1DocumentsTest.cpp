/*
 * Checks the documents of level 1 as they are built: the order of their objects, the faces of the
 * chest's dials, start states, hit areas and the fire's glow. Most tests build single documents on
 * a package without images, with no room around them, so they see just what a document sets up by
 * itself. The last test builds a whole Room1 instead, because it follows a sprite's state from one
 * document to its namesakes in others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/Room1/Room1Chest.h"
#include "content/levels/Room1/Room1Horse.h"
#include "content/levels/Room1/Room1House.h"
#include "content/levels/Room1/Room1Items.h"
#include "content/levels/Room1/Room1Main.h"
#include "content/levels/Room1/Room1Well.h"
#include "escapes/RoomObjects.h"
#include "game/levels/Room1/Room1.h"
#include "levels/LevelTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

using level_test::makeDocument;
using escapes_test::namesOf;
using level_test::Names;

// An object added, removed or moved shifts the indices after it, and a replay recorded earlier
// would then point at other objects. The last argument names the sprites a document shares; an
// empty list means it shares none.
TEST(Room1DocumentsTest, EveryDocumentHoldsItsObjectsInCreationOrder) {
    level_test::expectObjectsInCreationOrder(*makeDocument<Room1Items>(), 5, {});
    level_test::expectObjectsInCreationOrder(*makeDocument<Room1Main>(), 13, {"chestOpen", "windowOpen", "saddle"});
    level_test::expectObjectsInCreationOrder(*makeDocument<Room1Chest>(), 53, {"chestOpen"});
    level_test::expectObjectsInCreationOrder(*makeDocument<Room1Horse>(), 6, {"horseDown", "saddle"});
    level_test::expectObjectsInCreationOrder(*makeDocument<Room1House>(), 4, {"windowOpen"});
    level_test::expectObjectsInCreationOrder(*makeDocument<Room1Well>(), 6, {});
}

TEST(Room1DocumentsTest, DialFacesAreCreatedFromTenDownButCollectedFromOneUp) {
    const auto chest = makeDocument<Room1Chest>();
    EXPECT_EQ(namesOf(chest->lockCollection), (Names{"lock1", "lock2", "lock3", "lock4"}));
    ASSERT_EQ(chest->lockCollection_sCollection.size(), 4u);
    // The front face has a higher index than the dial's correct face at 10, since faces are
    // created in reverse: three faces on from the front is 13 - 3 = 10, the digit 3.
    EXPECT_EQ(chest->lock4_s1->index, 13);
    EXPECT_EQ(chest->lock4_sCollection.front(), chest->lock4_s1);
    // The answer: one correct face per dial, shown as digits 5 3 4 3.
    const int correctIndex[] = {44, 34, 21, 10};
    for (size_t dial = 0; dial < 4; ++dial) {
        const auto& faces = chest->lockCollection_sCollection[dial];
        ASSERT_EQ(faces.size(), 10u);
        int correct = 0;
        for (const auto& face : faces) {
            if (face->isCorrect) {
                ++correct;
                EXPECT_EQ(face->index, correctIndex[dial]);
            }
            // A dial starts on its front face, with the other nine hidden.
            EXPECT_EQ(face->enabled(), face == faces.front());
        }
        // Without a correct face the index check above would never run, so the number is checked
        // as well.
        EXPECT_EQ(correct, 1);
    }
}

TEST(Room1DocumentsTest, StartStatesAlphasAndHitAreasFollowTheTables) {
    const auto main = makeDocument<Room1Main>();
    EXPECT_EQ(main->fireCollection, std::vector<InteractiveSpritePtr>{main->fire2});
    EXPECT_NEAR(main->fire2->startAlpha(), 128.0 / 255, 1e-9);
    EXPECT_EQ(main->fire2->blendMode(), platform::BlendMode::Add);
    for (const auto& hotspot : {main->horse, main->chest, main->window, main->well}) {
        EXPECT_TRUE(hotspot->isDummy);
        EXPECT_TRUE(hotspot->enabled());
        EXPECT_TRUE(hotspot->hitArea());
    }
    const auto horse = makeDocument<Room1Horse>();
    // The alpha is set from the start although the sprite is still disabled.
    EXPECT_NEAR(horse->horseDown->startAlpha(), 189.0 / 255, 1e-9);
    EXPECT_FALSE(horse->horseDown->enabled());
    EXPECT_TRUE(horse->horseDown->hitArea());
    const auto well = makeDocument<Room1Well>();
    EXPECT_TRUE(well->rope->hitArea());
    EXPECT_TRUE(well->bucket->enabled());
}

// Per frame the glow is (sin(2t + 200) / 2 + 1/2) * 0.8.
TEST(Room1DocumentsTest, FireGlowPulsesWithTheRoomsTime) {
    const auto main = makeDocument<Room1Main>();
    // The glow depends on the time alone: the step stays 1/60 while the time jumps by 1 and 1.5.
    // At time 0 the alpha is about 0.05, and it can't pass 0.8.
    for (double time : {0.0, 1.0, 2.5}) {
        main->update(time, 1.0 / 60);
        EXPECT_NEAR(main->fire2->alpha(), (std::sin(2 * time + 200) * 0.5 + 0.5) * 0.8, 1e-9);
        EXPECT_TRUE(main->fire2->enabled());
    }
}

TEST(Room1DocumentsTest, SharedSpritesFollowTheirNamesakesOnly) {
    platform::headless::HeadlessPlatform headless;
    const auto room = std::make_shared<Room1>(std::make_shared<EmptyPackage>(), 1);
    const auto& scenes = room->scenes();
    const auto items = std::dynamic_pointer_cast<Room1Items>(scenes[0]);
    const auto main = std::dynamic_pointer_cast<Room1Main>(scenes[1]);
    const auto chest = std::dynamic_pointer_cast<Room1Chest>(scenes[2]);
    const auto horse = std::dynamic_pointer_cast<Room1Horse>(scenes[3]);
    const auto house = std::dynamic_pointer_cast<Room1House>(scenes[4]);
    // A changed scene order would make one of the casts null, so this stops before any is used.
    ASSERT_TRUE(items && main && chest && horse && house);
    chest->chestOpen->setEnabled(true);
    horse->saddle->setEnabled(true);
    house->windowOpen->setEnabled(true);
    EXPECT_TRUE(main->chestOpen->enabled());
    EXPECT_TRUE(main->saddle->enabled());
    EXPECT_TRUE(main->windowOpen->enabled());
    // The chest and the items each have a saddle too, but neither lists it as shared, so the
    // horse's saddle doesn't switch them.
    EXPECT_FALSE(chest->saddle->enabled());
    EXPECT_TRUE(items->saddle->enabled());
    room->dispose();
}

}  // namespace
