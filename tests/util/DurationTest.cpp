/*
 * Sets the three global animation switches to several combinations and compares the Duration
 * values with a table of full lengths. The values fall into three groups, and a group whose
 * switches are off has to answer exactly 0 throughout. The table, the struct and the calls are
 * matched by position alone.
 */
#include <gtest/gtest.h>

#include "core/Configuration.h"
#include "util/Duration.h"
#include "util/Transition.h"

namespace {

class DurationSwitches : public ::testing::Test {
protected:
    // The switches are static and outlive the test, so they go back to their defaults here, or
    // later tests in the process would see the last case.
    void TearDown() override {
        Configuration::expensiveAnimation = false;
        Configuration::lowCostAnimation = true;
        Transition::enabled = true;
    }
};

struct Lengths {
    double expensive[6];
    double lowCost[2];
    double essential[7];
};

Lengths current() {
    // The order of these calls has to match FULL entry by entry, since expectGroup compares by
    // index.
    return {{Duration::sceneZoom(), Duration::sceneFade(), Duration::sceneZoomFade(), Duration::sceneFadeBack(),
             Duration::outro(), Duration::intro()},
            {Duration::itemPickup(), Duration::itemPickupBlink()},
            {Duration::spriteFade(), Duration::sequenceBlink(), Duration::memoryFlip(), Duration::levelButtonMove(),
             Duration::consoleBlink(), Duration::puzzleRotation(), Duration::puzzleSwap()}};
}

const Lengths FULL = {{1, 2, 0.5, 0.5, 1, 2}, {0.5, 0.4}, {0.5, 0.4, 0.3, 0.3, 0.3, 0.5, 0.5}};

void expectGroup(const double* actual, const double* full, int count, bool on) {
    // The index is printed on failure and tells which call in current() gave the wrong length.
    for (int i = 0; i < count; ++i) EXPECT_DOUBLE_EQ(actual[i], on ? full[i] : 0) << i;
}

}  // namespace

TEST_F(DurationSwitches, EachGroupFollowsItsSwitches) {
    struct Case {
        bool expensiveOption, lowCostOption, transitions;
        // Expected results: the first two groups need both their own option and transitions, while
        // the essential group follows transitions alone. In the third case only lowCostOption is
        // off, so only the low-cost lengths drop to 0.
        bool expensive, lowCost, essential;
    } cases[] = {
        {false, true, true, false, true, true},    // the defaults: scene changes are instant
        {true, true, true, true, true, true},
        {true, false, true, true, false, true},
        {true, true, false, false, false, false},  // replay playback: everything is 0
    };
    for (const auto& c : cases) {
        Configuration::expensiveAnimation = c.expensiveOption;
        Configuration::lowCostAnimation = c.lowCostOption;
        Transition::enabled = c.transitions;
        EXPECT_EQ(Duration::expensiveAnimationEnabled(), c.expensive);
        EXPECT_EQ(Duration::lowCostAnimationEnabled(), c.lowCost);
        EXPECT_EQ(Duration::essentialAnimationEnabled(), c.essential);
        Lengths lengths = current();
        expectGroup(lengths.expensive, FULL.expensive, 6, c.expensive);
        expectGroup(lengths.lowCost, FULL.lowCost, 2, c.lowCost);
        expectGroup(lengths.essential, FULL.essential, 7, c.essential);
    }
}
