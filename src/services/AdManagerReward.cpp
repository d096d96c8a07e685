/*
 * Shows one rewarded video at a time. A request claims the showing flag in the shared state, parks
 * its callback there and walks the networks until one shows. The callback runs later, from
 * callRewardCallback, and just when the completion flag is set; hideRewardAds frees the showing
 * flag for the next request. Readiness reaches the stage by two routes, the service's own report
 * and a repeating timer, and both end in dispatchIsRewardAdsReady.
 */
#include <stdexcept>
#include <utility>

#include "platform/AdMediation.h"
#include "platform/Timers.h"
#include "services/AdManager.h"
#include "services/AdManagerState.h"

// Rewarded videos: the request, the walk, the reward callback and the
// readiness check that shows and hides the video button.

namespace {

constexpr double READINESS_CHECK_MS = 2000;

}  // namespace

void AdManager::showRewardAds(const std::string& adType, std::function<void()> callback) {
    State& s = state();
    // A refused request returns before it touches the state, so the callback of the video on
    // screen stays in place and the new one is dropped uncalled.
    if (!s.isRewardAdsUse || s.isRewardAdsShowing) {
        traceMessage("AdManager.showRewardAds: refused");
        return;
    }
    traceMessage("AdManager.showRewardAds " + adType);
    s.isRewardAdsShowing = true;
    s.isRewardAdsComplete = false;
    clearCallbacks();
    s.completeRewardCallback = std::move(callback);
    showRewardDelay(adType);
}

void AdManager::showRewardDelay(const std::string& adType) {
    if (walkNetworks(adType, rewardOrder(), showMediationReward)) return;
    traceMessage("AdManager.showRewardDelay: nothing shown");
    // Without this reset, a walk that shows nothing would leave the flag up and block later
    // requests.
    state().isRewardAdsShowing = false;
}

bool AdManager::showMediationReward() {
    platform::AdMediation* service = mediation();
    if (!service || !isRewardAdsReady()) return false;
    traceMessage("AdManager.showMediationReward: showing");
    service->showRewardedVideo();
    return true;
}

bool AdManager::isRewardAdsReady() {
    if (!state().isRewardAdsUse) return false;
    platform::AdMediation* service = mediation();
    if (!service) return false;
    try {
        return service->isRewardedVideoAvailable();
    } catch (const std::exception&) {
        return false;
    }
}

void AdManager::cacheRewardAds() {
    if (!state().isRewardAdsUse) return;
    cacheMediationReward();
    initTimer();
}

void AdManager::cacheMediationReward() {
    // The service fetches videos by itself; asking keeps it busy with them.
    if (platform::AdMediation* service = mediation()) {
        try {
            service->isRewardedVideoAvailable();
        } catch (const std::exception&) {
        }
    }
}

void AdManager::hideRewardAds() {
    state().isRewardAdsShowing = false;
    cacheRewardAds();
}

void AdManager::callRewardCallback() {
    State& s = state();
    // The exchange lowers the flag as it reads it, so one completed video pays once even if this
    // is called again.
    if (!std::exchange(s.isRewardAdsComplete, false)) return;
    // The callback leaves the state before it runs, so it can store a new one without destroying
    // itself.
    if (std::function<void()> callback = std::exchange(s.completeRewardCallback, {})) callback();
}

void AdManager::onRewardAvailabilityChanged(const std::string& datum) {
    // "true" is passed on as it stands; any other report is checked first, so the button stays
    // while a video is still available.
    if (datum == "true") {
        dispatchIsRewardAdsReady(true);
    } else if (!isRewardAdsReady()) {
        dispatchIsRewardAdsReady(false);
    }
}

void AdManager::initTimer() {
    State& s = state();
    // cacheRewardAds comes here again after every hidden video; the guard keeps it to one timer
    // per run.
    if (s.isTimerInit) return;
    s.isTimerInit = true;
    s.readinessTimer = std::make_unique<platform::Timer>(READINESS_CHECK_MS);
    s.readinessTimer->onTick = checkIsRewardAdsReady;
    s.readinessTimer->start();
}

void AdManager::checkIsRewardAdsReady() { dispatchIsRewardAdsReady(isRewardAdsReady()); }

void AdManager::dispatchIsRewardAdsReady(bool ready) {
    if (!state().isRewardAdsUse) return;
    dispatchOnStage(ready ? GAME_REWARD_READY : GAME_REWARD_NOT_READY);
}
