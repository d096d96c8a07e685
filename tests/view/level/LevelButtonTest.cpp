/*
 * Checks how a level button turns its level, state and video flag into what its layout view shows.
 * The three are set independently: a new level swaps the icon and number but leaves the state, and
 * the state alone picks the badge and the grey filter. The button's view is a container around the
 * layout view, which keeps press highlights apart from the grey.
 */
#include "view/level/LevelButton.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/layouts/LevelButtonView.h"
#include "platform/display/Filters.h"

namespace {

// The levels whose icons are shown.
std::vector<int> shownIcons(const LevelButton& button) {
    std::vector<int> shown;
    const auto& icons = button.levelButtonView()->icons_levelCollection;
    for (size_t i = 0; i < icons.size(); ++i) {
        // An icon counts as shown when it is enabled. Index 0 belongs to level 1, hence the added
        // one.
        if (icons[i]->enabled()) shown.push_back(static_cast<int>(i) + 1);
    }
    return shown;
}

TEST(LevelButtonTest, FreshButtonShowsNoIconNoBadgeNoFilterAndTheStartingNumber) {
    LevelButton button(nullptr);
    const auto& view = *button.levelButtonView();
    EXPECT_EQ(button.level(), -1);
    EXPECT_EQ(button.state(), "");
    EXPECT_TRUE(shownIcons(button).empty());
    EXPECT_FALSE(view.finished->enabled());
    EXPECT_FALSE(view.lock->enabled());
    EXPECT_FALSE(button.video());
    EXPECT_TRUE(view.filters().empty());
    // This text stands in the view until setLevel writes a number; it does not follow from the
    // level of -1.
    EXPECT_EQ(view.number->text(), "11");
    ASSERT_EQ(button.view()->numChildren(), 1u);
    EXPECT_EQ(button.view()->getChildAt(0), button.levelButtonView());
}

TEST(LevelButtonTest, SettingALevelLeavesOnlyItsIconAndNumber) {
    LevelButton button(nullptr);
    button.setLevel(5);
    // A second level is set so that the icon of the first has to go off again.
    button.setLevel(6);
    EXPECT_EQ(shownIcons(button), std::vector<int>{6});
    EXPECT_EQ(button.levelButtonView()->number->text(), "6");
    EXPECT_EQ(button.level(), 6);
}

TEST(LevelButtonTest, NewLevelKeepsTheOldState) {
    LevelButton button(nullptr);
    button.setLevel(1);
    button.setState(LevelButton::STATE_FINISHED);
    // A button reused for another level keeps its old badge until its caller also sets a state.
    button.setLevel(2);
    EXPECT_EQ(button.state(), LevelButton::STATE_FINISHED);
    EXPECT_TRUE(button.levelButtonView()->finished->enabled());
}

// The expected look for one state; grey stands for exactly one filter on the layout view, and its
// absence for none.
struct StateCase {
    const char* state;
    bool finishedBadge;
    bool lockBadge;
    bool grey;
};

class LevelButtonStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(LevelButtonStateTest, StateShowsItsBadgeAndFilter) {
    const StateCase& c = GetParam();
    LevelButton button(nullptr);
    button.setLevel(4);
    button.setState(c.state);
    const auto& view = *button.levelButtonView();
    EXPECT_EQ(view.finished->enabled(), c.finishedBadge);
    // Enabled and visible are separate properties of the badge, so both are checked.
    EXPECT_EQ(view.finished->visible(), c.finishedBadge);
    EXPECT_EQ(view.lock->enabled(), c.lockBadge);
    EXPECT_EQ(view.filters().size(), c.grey ? 1u : 0u);
    EXPECT_EQ(button.state(), c.state);
}

// Available shows neither badge, and only disabled brings both the lock and the grey.
INSTANTIATE_TEST_SUITE_P(States, LevelButtonStateTest,
                         ::testing::Values(StateCase{LevelButton::STATE_FINISHED, true, false, false},
                                           StateCase{LevelButton::STATE_AVAILABLE, false, false, false},
                                           StateCase{LevelButton::STATE_DISABLED, false, true, true}));

TEST(LevelButtonTest, DisabledTurnsEveryChannelIntoTheGreySum) {
    LevelButton button(nullptr);
    button.setState(LevelButton::STATE_DISABLED);
    const auto& filters = button.levelButtonView()->filters();
    ASSERT_EQ(filters.size(), 1u);
    // The list holds filters by their base type, so the cast is needed to reach the matrix and
    // also proves the kind of filter.
    const auto* grey = dynamic_cast<const platform::ColorMatrixFilter*>(filters[0].get());
    ASSERT_NE(grey, nullptr);
    // The three colour rows are equal, so red, green and blue all become 0.3 * (r + g + b). A
    // pixel of 100, 50, 50 turns into 60 in each channel, and white gives 229.5, not 255. Alpha is
    // kept.
    const std::array<double, 20> expected{0.3, 0.3, 0.3, 0, 0, 0.3, 0.3, 0.3, 0, 0,
                                          0.3, 0.3, 0.3, 0, 0, 0,   0,   0,   1, 0};
    EXPECT_EQ(grey->matrix, expected);
}

TEST(LevelButtonTest, DisabledTwiceBuildsTheFilterOnceAndFinishedRemovesIt) {
    LevelButton button(nullptr);
    button.setState(LevelButton::STATE_DISABLED);
    // A copy of the list, not a reference. It holds the old pointers, so a filter built anew by
    // the second call would compare unequal.
    const auto first = button.levelButtonView()->filters();
    button.setState(LevelButton::STATE_DISABLED);
    EXPECT_EQ(button.levelButtonView()->filters(), first);
    // Leaving the disabled state has to undo both of its marks, the grey and the lock, besides
    // adding the finished badge.
    button.setState(LevelButton::STATE_FINISHED);
    const auto& view = *button.levelButtonView();
    EXPECT_TRUE(view.filters().empty());
    EXPECT_TRUE(view.finished->enabled());
    EXPECT_FALSE(view.lock->enabled());
}

TEST(LevelButtonTest, PressFilterOnTheContainerAddsToTheGrey) {
    LevelButton button(nullptr);
    button.setState(LevelButton::STATE_DISABLED);
    // The highlight goes on the container and the grey sits on the layout view inside it. As the
    // lists belong to different sprites, setting one cannot overwrite the other.
    button.view()->setFilters({platform::ColorMatrixFilter::brighten(15)});
    EXPECT_EQ(button.view()->filters().size(), 1u);
    EXPECT_EQ(button.levelButtonView()->filters().size(), 1u);
}

TEST(LevelButtonTest, VideoBadgeShowsOnlyOnRequest) {
    LevelButton button(nullptr);
    button.setLevel(3);
    button.setState(LevelButton::STATE_AVAILABLE);
    EXPECT_FALSE(button.video());
    // No state turns this badge on here: it stays off after available is set, and follows setVideo
    // alone.
    button.setVideo(true);
    EXPECT_TRUE(button.video());
    EXPECT_TRUE(button.levelButtonView()->video->visible());
    button.setVideo(false);
    EXPECT_FALSE(button.video());
}

}  // namespace
