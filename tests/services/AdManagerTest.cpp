#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "services/AdManager.h"

namespace {

TEST(AdManagerTest, ScreenScaleIsTheSmallerOfTheTwoDesignRatios) {
    struct Case {
        int width;
        int height;
        double scale;
    };
    for (const Case& c : {Case{960, 640, 1}, Case{1280, 720, 1.125}, Case{1920, 640, 1}, Case{480, 640, 0.5}}) {
        platform::headless::HeadlessPlatform headless(c.width, c.height);
        AdManager::stage = headless.application().stage();
        EXPECT_DOUBLE_EQ(AdManager::getScreenScale(), c.scale) << c.width << "x" << c.height;
    }
}

TEST(AdManagerTest, RequestsReturnAtOnceAndCallNothing) {
    platform::headless::HeadlessPlatform headless;
    bool called = false;
    AdManager::showInterstitialAds(AdManager::INTERSTITIAL, [&] { called = true; });
    AdManager::showRewardAds(AdManager::REWARD, [&] { called = true; });
    headless.advance(5000);
    EXPECT_FALSE(called);
}

TEST(AdManagerTest, RatingMarksTheRunAndOpensTheStorePage) {
    platform::headless::HeadlessPlatform headless;
    AdManager::ratebox_id = "air.av.mistgable";
    EXPECT_FALSE(AdManager::hasRateApp());
    AdManager::rateApp();
    EXPECT_TRUE(AdManager::hasRateApp());
    ASSERT_EQ(headless.host().openedLinks.size(), 1u);
    EXPECT_TRUE(headless.host().openedLinks[0].ends_with("store/apps/details?id=air.av.mistgable"));
}

}  // namespace
