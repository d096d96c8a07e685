/*
 * Checks that valueByPlatform picks its first, second or third argument by the current store
 * platform and answers "-" for the test platform, and that the static registry starts out empty.
 */
#include "util/Publisher.h"

#include <gtest/gtest.h>

#include "util/Platform.h"

TEST(PublisherTest, ValueByPlatformAnswersTheValueOfTheStorePlatform) {
    const struct {
        const char* platform;
        const char* expected;
    } cases[] = {
        {Platform::GOOGLE_PLAY, "g"}, {Platform::AMAZON, "a"}, {Platform::APP_STORE, "i"}, {Platform::TEST, "-"}};
    for (const auto& c : cases) {
        Platform::init(c.platform);
        EXPECT_EQ(Publisher::valueByPlatform("g", "a", "i"), c.expected) << c.platform;
    }
    Platform::resetForTests();
}

TEST(PublisherTest, ThereIsNoRegistryUntilTheFirstBundleHasLoaded) {
    // These members are static, so the test holds only while nothing earlier in the process has
    // filled them.
    EXPECT_EQ(Publisher::domainAssets, nullptr);
    EXPECT_TRUE(Publisher::domainRepository.empty());
}
