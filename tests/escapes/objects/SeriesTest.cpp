/*
 * Tests Series, which keeps one member of a list of sprites selected and raises messages on a Room
 * as the selection moves. A typical test sets the lamps' start states, builds a Series from them,
 * moves it and compares the messages gathered since the last take(). Their order is part of the
 * check: the old member's hide, the new member's show, then the message of the series itself, if
 * there is one.
 */
#include "escapes/objects/Series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/FixtureMain.h"
#include "escapes/GameplayMessages.h"
#include "escapes/Room.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/Transition.h"

namespace {

using escapes_test::GameplayMessages;
using Messages = std::vector<std::string>;

class SeriesTest : public ::testing::Test {
protected:
    void SetUp() override { Transition::enabled = true; }

    // The lamps with only the one at position shown, or none for -1.
    std::vector<InteractiveSpritePtr> lampsShowing(int position) {
        const auto& lamps = main_->lampCollection;
        // Setting a start state raises no message, so calling this helper does not disturb the
        // lists that the tests compare.
        for (int i = 0; i < static_cast<int>(lamps.size()); ++i) lamps[i]->setEnabledStartState(i == position);
        return lamps;
    }

    std::vector<bool> shown() const {
        std::vector<bool> states;
        for (const auto& lamp : main_->lampCollection) states.push_back(lamp->enabled());
        return states;
    }

    platform::headless::HeadlessPlatform headless_;
    std::shared_ptr<Room> room_ = std::make_shared<Room>(nullptr, 1, true);
    std::shared_ptr<FixtureMain> main_ = std::make_shared<FixtureMain>();
    // Must stay below room_, because it is built from that object and members are initialised in
    // the order of their declaration.
    GameplayMessages messages_{*room_};
};

}  // namespace

TEST_F(SeriesTest, StartsAtTheFirstVisibleMemberWithoutChangingAny) {
    // The lamps are set before the Series is built, because the constructor takes its start
    // position from their enabled states.
    Series series("Lamps", lampsShowing(1));
    EXPECT_EQ(series.index(), 1);
    EXPECT_EQ(series.selected(), main_->lamp2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(SeriesTest, StartsAtTheGivenMemberOrAtNoneForAStranger) {
    // The given member wins over the visible one: lamp1 is shown, but the series starts at lamp3.
    // A stranger such as door gives -1 and does not fall back to the visible lamp.
    EXPECT_EQ(Series("Lamps", lampsShowing(0), main_->lamp3).index(), 2);
    EXPECT_EQ(Series("Lamps", lampsShowing(0), main_->door).index(), -1);
}

TEST_F(SeriesTest, WithoutAVisibleMemberTheFirstStepEitherWaySelectsTheFirst) {
    Series forward("Lamps", lampsShowing(-1));
    EXPECT_EQ(forward.index(), -1);
    EXPECT_EQ(forward.selected(), nullptr);
    forward.next(*room_);
    EXPECT_EQ(forward.index(), 0);
    EXPECT_EQ(messages_.take(), (Messages{"FixtureMain.lamp1.show", "Lamps.next"}));
    // This turns off lamp1, which the forward series has just shown, so the second series also
    // starts with nothing selected.
    Series backward("Lamps", lampsShowing(-1));
    // Stepping back from -1 does not wrap to the last lamp; it goes to 0, just as stepping forward
    // does.
    backward.previous(*room_);
    EXPECT_EQ(backward.index(), 0);
    EXPECT_EQ(messages_.take(), (Messages{"FixtureMain.lamp1.show", "Lamps.previous"}));
}

TEST_F(SeriesTest, WithRepeatStepsWrapAroundAtBothEnds) {
    Series series("Lamps", lampsShowing(2));
    // With three lamps, the step from 2 to 3 wraps to 0, and the later step from 0 to -1 wraps to
    // 2.
    series.next(*room_);
    EXPECT_EQ(series.index(), 0);
    EXPECT_EQ(messages_.take(), (Messages{"FixtureMain.lamp3.hide", "FixtureMain.lamp1.show", "Lamps.next"}));
    series.previous(*room_);
    EXPECT_EQ(series.index(), 2);
    EXPECT_EQ(messages_.take(), (Messages{"FixtureMain.lamp1.hide", "FixtureMain.lamp3.show", "Lamps.previous"}));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(SeriesTest, WithoutRepeatAStepAtTheEndReshowsTheMemberWithoutAStepMessage) {
    // The null start member leaves the choice to the enabled states, which gives index 2; the
    // final false turns repeat off.
    Series series("Lamps", lampsShowing(2), nullptr, false);
    series.next(*room_);
    EXPECT_EQ(series.index(), 2);
    // The index stays at 2, yet the member still goes through a hide and a show, so its own
    // messages appear.
    EXPECT_EQ(messages_.take(), (Messages{"FixtureMain.lamp3.hide", "FixtureMain.lamp3.show"}));
    EXPECT_TRUE(main_->lamp3->enabled());
    EXPECT_DOUBLE_EQ(main_->lamp3->alpha(), 0);  // fading in once more
    series.setIndex(*room_, 0);
    // Drops the messages of the move to the other end, so that the check below sees just those of
    // previous().
    messages_.take();
    series.previous(*room_);
    EXPECT_EQ(series.index(), 0);
    EXPECT_EQ(messages_.take(), (Messages{"FixtureMain.lamp1.hide", "FixtureMain.lamp1.show"}));
}

TEST_F(SeriesTest, SetSelectedRaisesSetEvenWhenTheSelectionStays) {
    Series series("Lamps", lampsShowing(1));
    series.setSelected(*room_, main_->lamp2);
    EXPECT_EQ(messages_.take(), (Messages{"FixtureMain.lamp2.hide", "FixtureMain.lamp2.show", "Lamps.set"}));
    series.setSelected(*room_, main_->lamp3);
    EXPECT_EQ(messages_.take(), (Messages{"FixtureMain.lamp2.hide", "FixtureMain.lamp3.show", "Lamps.set"}));
}

TEST_F(SeriesTest, SetSelectedWithAStrangerLeavesNothingSelectedAndRaisesNoSetMessage) {
    Series series("Lamps", lampsShowing(1));
    series.setSelected(*room_, main_->door);
    EXPECT_EQ(series.index(), -1);
    // The old member is hidden even though no new one can be shown, so the lamps all end up off.
    EXPECT_EQ(messages_.take(), Messages{"FixtureMain.lamp2.hide"});
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(SeriesTest, SetIndexMovesWithoutAStepMessage) {
    Series series("Lamps", lampsShowing(0));
    series.setIndex(*room_, 2);
    EXPECT_EQ(messages_.take(), (Messages{"FixtureMain.lamp1.hide", "FixtureMain.lamp3.show"}));
    // -1 is a valid argument that clears the selection, with a hide and no show.
    series.setIndex(*room_, -1);
    EXPECT_EQ(messages_.take(), Messages{"FixtureMain.lamp3.hide"});
    EXPECT_EQ(series.selected(), nullptr);
}

TEST_F(SeriesTest, SwapExchangesThePositionsWithoutMessagesOfItsOwn) {
    // The second document has lamps with the same names, so messages from both series look alike
    // and just their order tells them apart.
    auto cards = std::make_shared<FixtureMain>();
    const auto& other = cards->lampCollection;
    for (int i = 0; i < 3; ++i) other[i]->setEnabledStartState(i == 2);
    Series first("Lamps", lampsShowing(0));
    Series second("Cards", other);
    // The first series is at 0 and the second at 2. The second moves to 0, hiding its lamp3 and
    // showing its lamp1; then the first moves to 2. The second's old position has to be kept
    // before it moves, or both would end at 0.
    first.swap(*room_, second);
    EXPECT_EQ(first.index(), 2);
    EXPECT_EQ(second.index(), 0);
    // The other series moves first; only the members' own messages are raised.
    EXPECT_EQ(messages_.take(), (Messages{"FixtureMain.lamp3.hide", "FixtureMain.lamp1.show", "FixtureMain.lamp1.hide",
                                          "FixtureMain.lamp3.show"}));
    EXPECT_TRUE(other[0]->enabled());
    EXPECT_TRUE(main_->lamp3->enabled());
}

TEST_F(SeriesTest, CorrectNeedsASelectedMemberWithTheCorrectFlag) {
    auto lamps = lampsShowing(-1);
    lamps[1]->isCorrect = true;
    // Held by shared pointer because seriesCorrect is given a list of such pointers.
    auto series = std::make_shared<Series>("Lamps", lamps);
    EXPECT_FALSE(series->correct());
    series->setIndex(*room_, 0);
    EXPECT_FALSE(series->correct());
    series->next(*room_);
    EXPECT_TRUE(series->correct());
    auto wrong = std::make_shared<Series>("Other", std::vector<InteractiveSpritePtr>{main_->door});
    EXPECT_TRUE(Series::seriesCorrect({series}));
    EXPECT_FALSE(Series::seriesCorrect({series, wrong}));
    // An empty list counts as correct, since it holds no series that fails.
    EXPECT_TRUE(Series::seriesCorrect({}));
}
