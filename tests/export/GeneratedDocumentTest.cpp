// The form of the documents that docgen writes, seen on the fixture documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/FixtureCloseup.h"
#include "tests/fixtures/FixtureItems.h"
#include "tests/fixtures/FixtureMain.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/Transition.h"

namespace {

std::vector<std::string> namesOf(const std::vector<InteractiveSpritePtr>& sprites) {
    std::vector<std::string> names;
    for (const auto& sprite : sprites) names.push_back(sprite->name());
    return names;
}

class GeneratedDocumentTest : public ::testing::Test {
protected:
    // Declared before the documents, so it exists when they are built and outlives them.
    platform::headless::HeadlessPlatform headless_;
    std::shared_ptr<FixtureCloseup> closeup_ = std::make_shared<FixtureCloseup>();
    std::shared_ptr<FixtureMain> main_ = std::make_shared<FixtureMain>();
};

}  // namespace

TEST_F(GeneratedDocumentTest, EveryObjectCarriesItsPositionInAllObjectsAlsoInsideDummies) {
    ASSERT_EQ(closeup_->allObjects.size(), 40u);
    for (size_t i = 0; i < closeup_->allObjects.size(); ++i) {
        // The index of an object is its place in allObjects, so allObjects[sprite->index] leads
        // back to the sprite. The list is flat: lock1_s3 has lock1 as its parent and still has its
        // own entry.
        EXPECT_EQ(closeup_->allObjects[i]->index, static_cast<int>(i));
        EXPECT_EQ(closeup_->allObjects[i]->documentName, "FixtureCloseup");
    }
    EXPECT_EQ(closeup_->lock1_s3->parent(), closeup_->lock1.get());
    EXPECT_EQ(closeup_->allObjects[closeup_->lock1_s3->index], closeup_->lock1_s3);
}

TEST_F(GeneratedDocumentTest, CollectionsFollowTheNumbersNotTheCreationOrder) {
    EXPECT_EQ(namesOf(closeup_->lockCollection), (std::vector<std::string>{"lock1", "lock2", "lock3"}));
    // lock3 was created first, so it lies below lock1.
    EXPECT_LT(closeup_->getChildIndex(closeup_->lock3.get()), closeup_->getChildIndex(closeup_->lock1.get()));
    std::vector<std::string> expected;
    // Ten members bring out numeric order: sorted as text, lock3_s10 would come directly after
    // lock3_s1.
    for (int n = 1; n <= 10; ++n) expected.push_back("lock3_s" + std::to_string(n));
    EXPECT_EQ(namesOf(closeup_->lock3_sCollection), expected);
}

TEST_F(GeneratedDocumentTest, NumberedStemsFormACollectionOfCollections) {
    ASSERT_EQ(closeup_->lockCollection_sCollection.size(), 3u);
    // Compares the shared pointers, so the outer collection must list the very same sprites as the
    // inner one, in the same order.
    EXPECT_EQ(closeup_->lockCollection_sCollection[0], closeup_->lock1_sCollection);
    EXPECT_EQ(closeup_->lockCollection_sCollection[2], closeup_->lock3_sCollection);
}

TEST_F(GeneratedDocumentTest, AreaRectanglesBecomeTheHitAreasOfTheirOwners) {
    // The hit area is the same object that stands in allObjects, not a copy. It is hidden and
    // still serves its owner as the hit area.
    EXPECT_EQ(closeup_->handle->hitArea(), closeup_->allObjects[2]);
    EXPECT_EQ(closeup_->allObjects[2]->name(), "handle_area");
    EXPECT_FALSE(closeup_->allObjects[2]->visible());
    EXPECT_EQ(main_->door->hitArea()->name(), "door_area");
    EXPECT_EQ(main_->diamond->hitArea()->name(), "diamond_area");
}

TEST_F(GeneratedDocumentTest, ThePivotedHandleTurnsAboutItsPivot) {
    // x and y say where the pivot stands in the parent, so a rotation leaves them as they are.
    EXPECT_DOUBLE_EQ(closeup_->handle->x(), 160);
    EXPECT_DOUBLE_EQ(closeup_->handle->y(), 340);
    closeup_->handle->setRotation(90);
    EXPECT_DOUBLE_EQ(closeup_->handle->x(), 160);
}

TEST_F(GeneratedDocumentTest, DummiesAndBoundsTakeTheirLayoutFlags) {
    EXPECT_TRUE(closeup_->lock1->isDummy);
    EXPECT_TRUE(closeup_->lock1->mouseChildren());
    EXPECT_TRUE(closeup_->lock1_bounds->visible());
    EXPECT_FALSE(closeup_->lock1_bounds->mouseEnabled());
    // Exactly one of the two sprites carries the correct flag; the check leaves open which one.
    EXPECT_TRUE(closeup_->lock1_s5->isCorrect != closeup_->lock1_s3->isCorrect);
}

TEST_F(GeneratedDocumentTest, NameSharedSpritesAndPackageAreThoseOfTheLayout) {
    EXPECT_EQ(main_->name(), "FixtureMain");
    EXPECT_EQ(main_->sprite()->name(), "FixtureMain");
    // The document is its own sprite. The cast picks its Sprite base, so that both sides compare
    // the same part of the object.
    EXPECT_EQ(main_->sprite().get(), static_cast<platform::Sprite*>(main_.get()));
    EXPECT_EQ(namesOf(main_->sharedSprites()), std::vector<std::string>{"chestOpen"});
    EXPECT_TRUE(std::make_shared<FixtureItems>()->sharedSprites().empty());
    // The fixture builds its documents without a package, so there is none to hand back.
    EXPECT_EQ(main_->packageBacking, nullptr);
    EXPECT_EQ(main_->caption->text(), "mFixture");
}

TEST_F(GeneratedDocumentTest, AnAssetTheDocumentDoesNotHaveShowsNothingButTheSpriteWorks) {
    // Built without a package: every picture is empty.
    EXPECT_FALSE(std::dynamic_pointer_cast<platform::Bitmap>(main_->door->getChildByName("bitmap"))->bitmapData());
    main_->door->changeEnabledState(false, false);
    EXPECT_FALSE(main_->door->visible());
}

TEST_F(GeneratedDocumentTest, TheHandWrittenUpdateRunsThroughTheDocument) {
    // A static switch that outlasts the test, so it is turned on again below.
    Transition::enabled = false;
    IDocument& document = *main_;
    for (int frame = 0; frame < 6; ++frame) {
        // The extra 0.01 puts the time inside a slot of 0.05 and not on its edge, where rounding
        // could pick the slot before. Frame 4 gives 0.21, and 4 % 3 = 1 lights the second lamp
        // alone.
        document.update(frame / 20.0 + 0.01, 0);
        for (int lamp = 0; lamp < 3; ++lamp) EXPECT_EQ(main_->lampCollection[lamp]->enabled(), lamp == frame % 3);
    }
    Transition::enabled = true;
    // No expectation follows: the call only has to run through.
    static_cast<IDocument&>(*closeup_).update(1, 1);
}
