/*
 * Writes each call's name to the trace and displays nothing.
 */
#include "util/Ads.h"

#include "platform/Trace.h"

void Ads::showBanner() { platform::trace("Ads::showBanner"); }
void Ads::hideBanner() { platform::trace("Ads::hideBanner"); }
void Ads::showInterstitial() { platform::trace("Ads::showInterstitial"); }
void Ads::syncLayout() { platform::trace("Ads::syncLayout"); }

void Ads::showMoPubInterstitial(const std::function<void()>& onComplete) {
    platform::trace("Ads::showMoPubInterstitial");
    // The callback runs before this call returns, so callers must be ready for it; an empty one is
    // skipped.
    if (onComplete) onComplete();
}
