/*
 * Collects trace lines in a local vector and expects one per Ads call, in call order. No frame is
 * run before the flag is checked, so the callback has to run inside showMoPubInterstitial itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Trace.h"
#include "util/Ads.h"

TEST(Ads, EachCallTracesItsNameAndTheInterstitialCallsBackAtOnce) {
    std::vector<std::string> traces;
    platform::setTraceSink([&](const std::string& line) { traces.push_back(line); });
    Ads ads;
    bool completed = false;
    ads.showBanner();
    ads.hideBanner();
    ads.showInterstitial();
    ads.syncLayout();
    ads.showMoPubInterstitial([&] { completed = true; });
    // The sink holds a reference to the local vector, so it is replaced before that vector goes
    // out of scope.
    platform::setTraceSink({});
    EXPECT_EQ(traces, (std::vector<std::string>{"Ads::showBanner", "Ads::hideBanner", "Ads::showInterstitial",
                                                "Ads::syncLayout", "Ads::showMoPubInterstitial"}));
    EXPECT_TRUE(completed);
}
