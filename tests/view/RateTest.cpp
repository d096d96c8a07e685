/*
 * Checks the dialog that asks for a rating. Both buttons take it off the menu layer; the rate
 * button also opens a page through the host and leaves AdManager's flag set.
 */
#include "view/Rate.h"

#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "content/layouts/RateScreen.h"
#include "services/AdManager.h"

namespace {

class RateTest : public DialogTest, public ::testing::Test {};

TEST_F(RateTest, RateClosesAndOpensTheRatingPageEveryTime) {
    // The second pass runs with the flag already set, and must still open one more link.
    for (int time = 1; time <= 2; ++time) {
        auto rate = open<Rate>();
        EXPECT_EQ(bubbleLine(*rate->screen()), feedback("feedbackRate"));
        press(rate->screen()->rateButton);
        EXPECT_FALSE(onMenuLayer(rate->screen()));
        EXPECT_TRUE(AdManager::hasRateApp());
        ASSERT_EQ(platform_.host().openedLinks.size(), static_cast<size_t>(time));
        EXPECT_NE(platform_.host().openedLinks.back().find("details"), std::string::npos);
    }
}

TEST_F(RateTest, SkipOnlyCloses) {
    auto rate = open<Rate>();
    press(rate->screen()->skipButton);
    EXPECT_FALSE(onMenuLayer(rate->screen()));
    EXPECT_TRUE(platform_.host().openedLinks.empty());
}

}  // namespace
