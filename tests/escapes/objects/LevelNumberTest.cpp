/*
 * Tests a level badge that shows at most one image besides its plate and fades between images when
 * the level changes. setLevel switches the enabled states at once, while alpha and visible follow
 * as time passes. The tests therefore read shown() right after the call and advance the headless
 * clock before they check that a fade has ended.
 */
#include "escapes/objects/LevelNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "util/Transition.h"

namespace {

class LevelNumberTest : public ::testing::Test {
protected:
    // The flag is shared by the whole program, so it is set before each test instead of relying on
    // what an earlier test left behind.
    void SetUp() override { Transition::enabled = true; }

    // The names of the enabled images besides the plate.
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (const auto& object : badge_.view()->allObjects) {
            // Going by enabled() rather than visible() leaves out an old image that is still
            // fading away.
            if (object != badge_.view()->background && object->enabled()) names.push_back(object->name());
        }
        return names;
    }

    platform::headless::HeadlessPlatform headless_;
    LevelNumber badge_;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(LevelNumberTest, ViewHoldsThePlateTheFifteenNumbersAndTheSecretLabelInOrder) {
    const auto& view = *badge_.view();
    EXPECT_EQ(view.name(), "LevelNumberView");
    Names names;
    for (size_t i = 0; i < view.allObjects.size(); ++i) {
        EXPECT_EQ(view.allObjects[i]->index, static_cast<int>(i));
        EXPECT_EQ(view.allObjects[i]->documentName, "LevelNumberView");
        names.push_back(view.allObjects[i]->name());
    }
    // The numbers run downward here but upward in nCollection, so n7 is allObjects[9] and
    // nCollection[6].
    EXPECT_EQ(names, (Names{"background", "n15", "n14", "n13", "n12", "n11", "n10", "n9", "n8", "n7", "n6", "n5",
                            "n4", "n3", "n2", "n1", "nSpecial"}));
    ASSERT_EQ(view.nCollection.size(), 15u);
    for (int k = 1; k <= 15; ++k) EXPECT_EQ(view.nCollection[k - 1]->name(), "n" + std::to_string(k));
    EXPECT_DOUBLE_EQ(view.n1->x(), 39);
    EXPECT_DOUBLE_EQ(view.nSpecial->y(), 5);
    EXPECT_DOUBLE_EQ(view.n10->width(), 42);
    EXPECT_DOUBLE_EQ(view.background->height(), 40);
}

TEST_F(LevelNumberTest, NewBadgeShowsOnlyThePlate) {
    EXPECT_EQ(badge_.level(), LevelNumber::LEVEL_NONE);
    EXPECT_TRUE(badge_.view()->background->enabled());
    EXPECT_TRUE(shown().empty());
}

TEST_F(LevelNumberTest, SettingALevelFadesItsNumberIn) {
    badge_.setLevel(7);
    EXPECT_EQ(badge_.level(), 7);
    EXPECT_EQ(shown(), Names{"n7"});
    EXPECT_DOUBLE_EQ(badge_.view()->n7->alpha(), 0);
    headless_.advance(550);
    EXPECT_DOUBLE_EQ(badge_.view()->n7->alpha(), 1);
}

TEST_F(LevelNumberTest, SecretLevelShowsItsLabelInPlaceOfTheNumber) {
    badge_.setLevel(7);
    headless_.advance(550);
    badge_.setLevel(LevelNumber::LEVEL_SPECIAL);
    // The old number is already disabled at this point, though it can still be seen until its fade
    // ends.
    EXPECT_EQ(shown(), Names{"nSpecial"});
    EXPECT_TRUE(badge_.view()->n7->visible());  // fading out
    headless_.advance(550);
    EXPECT_FALSE(badge_.view()->n7->visible());
    EXPECT_DOUBLE_EQ(badge_.view()->nSpecial->alpha(), 1);
}

TEST_F(LevelNumberTest, SettingTheSameValueFadesItsImageInAgainFromTransparent) {
    badge_.setLevel(12);
    headless_.advance(550);
    badge_.setLevel(12);
    EXPECT_EQ(shown(), Names{"n12"});
    // If an unchanged level were ignored, alpha would still be 1 here.
    EXPECT_DOUBLE_EQ(badge_.view()->n12->alpha(), 0);
    headless_.advance(550);
    EXPECT_DOUBLE_EQ(badge_.view()->n12->alpha(), 1);
}

TEST_F(LevelNumberTest, EveryLevelFromOneToFifteenShowsItsOwnNumber) {
    for (int level = 1; level <= 15; ++level) {
        badge_.setLevel(level);
        // No time passes between the levels, so this also holds while earlier numbers are still
        // fading out.
        EXPECT_EQ(shown(), Names{"n" + std::to_string(level)});
    }
}

class LevelNumberOutOfRangeTest : public LevelNumberTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelNumberOutOfRangeTest, TurnsTheOldImageOffAndShowsNoDigits) {
    // Level 3 comes first to give the next call an image to turn off; on a new badge shown() would
    // be empty anyway.
    badge_.setLevel(3);
    badge_.setLevel(GetParam());
    EXPECT_EQ(badge_.level(), GetParam());
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(badge_.view()->background->enabled());
}

// 16 and 0 are the nearest values on either side of the range 1 to 15, and LEVEL_NONE is the value
// a new badge starts with.
INSTANTIATE_TEST_SUITE_P(Values, LevelNumberOutOfRangeTest, ::testing::Values(16, 0, -1, LevelNumber::LEVEL_NONE, 665));
