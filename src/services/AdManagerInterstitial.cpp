/*
 * Decides whether and when a request shows an interstitial and keeps the next one loaded.
 * showInterstitialAds stores the callback and sets a timer; showInterstitialDelay then walks the
 * network order and asks showMediationInterstitial. When the ad closes, hideInterstitialAds loads
 * another, counts a rating event and runs the stored callback. Load failures lead to a limited
 * number of reloads.
 */
#include <cmath>
#include <utility>

#include "platform/AdMediation.h"
#include "platform/Timers.h"
#include "services/AdManager.h"
#include "services/AdManagerState.h"
#include "util/Utility.h"

// Interstitials: the request with its count and random delay, the walk
// through the network order, caching and the reloads after load failures.

namespace {

constexpr double RATING_DELAY_AFTER_CLOSE_MS = 1000;

// min + r x (max - min), the fraction cut toward zero.
double drawDelay(int32_t min, int32_t max) {
    const double r = Utility::randomPercent();
    // Widened to double before subtracting, as max - min could overflow int32_t. For 100 and 201
    // with r = 0.5 the sum is 150.5 and the delay 150.
    return std::trunc(min + r * (static_cast<double>(max) - static_cast<double>(min)));
}

// Whatever the signs; an interval of 0 never divides.
bool isMultipleOf(int32_t count, int32_t interval) {
    // The 64-bit remainder avoids the overflow of the lowest int32_t divided by -1. A count of 0
    // is a multiple of every other interval.
    return interval != 0 && static_cast<int64_t>(count) % static_cast<int64_t>(interval) == 0;
}

int32_t wrappingIncrement(int32_t value) {
    // Adding as unsigned makes the highest value wrap to the lowest; signed overflow would be
    // undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(value) + 1u);
}

}  // namespace

void AdManager::showInterstitialAds(const std::string& adType, std::function<void()> callback, int32_t delayTime) {
    State& s = state();
    // Returns before clearCallbacks: the new callback is dropped and one already waiting stays.
    if (!s.isInterstitialAdsUse) {
        traceMessage("AdManager.showInterstitialAds: interstitials are off");
        return;
    }
    const bool chinese = isChinese();
    const double delay = chinese ? drawDelay(s.delayCnMin, s.delayCnMax) : drawDelay(s.delayEnMin, s.delayEnMax);
    clearCallbacks();
    s.completeFullCallback = std::move(callback);
    if (delayTime >= 0) {
        traceMessage("AdManager.showInterstitialAds " + adType + " after " + std::to_string(delayTime) + " ms");
        // adType is captured by copy, since the caller's string may be gone when the timer fires.
        // This path leaves cbCount unchanged.
        platform::setTimeout(delayTime, [adType] { showInterstitialDelay(adType); });
        return;
    }
    // Tested before the count goes up. With interval 3 and a count starting at 0, requests 1, 4
    // and 7 are due.
    const bool due = isMultipleOf(s.cbCount, s.cbInterval);
    traceMessage("AdManager.showInterstitialAds " + adType + " count " + std::to_string(s.cbCount) + " interval " +
                 std::to_string(s.cbInterval) + (due ? " after " + std::to_string(static_cast<int64_t>(delay)) + " ms"
                                                    : " skipped"));
    if (due) platform::setTimeout(delay, [adType] { showInterstitialDelay(adType); });
    s.cbCount = wrappingIncrement(s.cbCount);
}

void AdManager::showInterstitialDelay(const std::string& adType) {
    if (!walkNetworks(adType, interstitialOrder(), showMediationInterstitial))
        traceMessage("AdManager.showInterstitialDelay: nothing shown");
}

bool AdManager::showMediationInterstitial() {
    // False off Android and after removeAds. The request then counts towards the rating prompt,
    // and true ends the walk because other codes could not help.
    if (!state().isMediationInit) {
        traceMessage("AdManager.showMediationInterstitial: no mediation service");
        incrementEventCount(0);
        return true;
    }
    platform::AdMediation* service = mediation();
    if (service && service->isInterstitialReady()) {
        traceMessage("AdManager.showMediationInterstitial: showing");
        service->showInterstitial();
        return true;
    }
    traceMessage("AdManager.showMediationInterstitial: none ready, loading one");
    // The ad loaded here is meant for a later request; this one goes on with the walk.
    if (service) service->loadInterstitial();
    return false;
}

void AdManager::cacheInterstitialAds() {
    if (state().isInterstitialAdsUse) cacheMediationInterstitial();
}

void AdManager::cacheMediationInterstitial() {
    platform::AdMediation* service = mediation();
    if (!state().isMediationInit || !service || service->isInterstitialReady()) return;
    traceMessage("AdManager.cacheMediationInterstitial");
    service->loadInterstitial();
}

void AdManager::hideInterstitialAds() {
    cacheInterstitialAds();
    incrementEventCount(RATING_DELAY_AFTER_CLOSE_MS);
    // The callback is taken out of State before it runs, so it runs once, and a new request made
    // inside it can store its own without losing it.
    if (std::function<void()> callback = std::exchange(state().completeFullCallback, {})) callback();
}

void AdManager::onInterstitialLoadFailed() {
    State& s = state();
    if (s.isMediationInterstitialTryAgain || s.mediationInterstitialTryAgainCounter >= s.mediationInterstitialTryAgainMax)
        return;
    platform::AdMediation* service = mediation();
    if (service && service->isInterstitialReady()) {
        // An ad is ready despite the failure, so flag and counter both shut off further reloads.
        s.isMediationInterstitialTryAgain = true;
        s.mediationInterstitialTryAgainCounter = s.mediationInterstitialTryAgainMax;
        return;
    }
    cacheMediationInterstitial();
    ++s.mediationInterstitialTryAgainCounter;
}

void AdManager::removeAds() {
    traceMessage("AdManager.removeAds");
    // Closes the gate for interstitials that showMediationInterstitial and
    // cacheMediationInterstitial test; initAds opens it again on Android.
    state().isMediationInit = false;
}

void AdManager::reloadAds() {
    traceMessage("AdManager.reloadAds");
    cacheInterstitialAds();
    cacheRewardAds();
    State& s = state();
    if (s.isConfigLoaded) return;
    // Both latches must be cleared: the first lets loadConfig run, the second gives the fallback
    // server another turn.
    s.isConfigLoading = false;
    s.isConfigTryAgain = false;
    loadConfig();
}
