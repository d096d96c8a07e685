#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Timers.h"
#include "services/AdManager.h"

// Class defaults of AdManager's number settings; the remote configuration
// falls back to them for values that are no numbers.
namespace ad_defaults {
inline constexpr int32_t RATEBOX_INTERVAL = 3;
inline constexpr int32_t HINTS = 3;
inline constexpr int32_t VIEW_VIDEO = 2;
inline constexpr int32_t CB_COUNT = 0;
inline constexpr int32_t CB_INTERVAL = 1;
inline constexpr int32_t DELAY_MIN = 1;
inline constexpr int32_t DELAY_MAX = 500;
}  // namespace ad_defaults

// The private per-run state of AdManager, shared by its source files.
struct AdManager::State {
    // Write-only settings.
    bool isRewardAdsUse = false;
    bool isInterstitialAdsUse = true;
    bool isRateAlertUse = false;
    int32_t cbCount = ad_defaults::CB_COUNT;
    int32_t cbInterval = ad_defaults::CB_INTERVAL;
    int32_t delayCnMin = ad_defaults::DELAY_MIN;
    int32_t delayCnMax = ad_defaults::DELAY_MAX;
    int32_t delayEnMin = ad_defaults::DELAY_MIN;
    int32_t delayEnMax = ad_defaults::DELAY_MAX;
    bool debugMode = false;
    std::function<void(const std::string&)> debugCallback;

    // Set-up and remote configuration.
    bool isMediationInit = false;
    bool isAllInit = false;
    bool isConfigLoading = false;
    bool isConfigTryAgain = false;
    bool isConfigLoaded = false;
    int configRedirects = 0;  // followed for the request of the current server
    std::vector<std::string> Order_Full_EN_Options{NETWORK_IRON};
    std::vector<std::string> Order_Full_CN_Options{NETWORK_IRON};
    std::vector<std::string> Order_Reward_EN_Options{NETWORK_IRON};
    std::vector<std::string> Order_Reward_CN_Options{NETWORK_IRON};
    // Handlers are registered once per run, however often the set-up runs.
    bool isMediationListening = false;
    bool isApplicationListening = false;

    // Interstitials and rewarded videos.
    std::function<void()> completeFullCallback;
    std::function<void()> completeRewardCallback;
    bool isRewardAdsShowing = false;
    bool isRewardAdsComplete = false;
    bool isTimerInit = false;
    std::unique_ptr<platform::Timer> readinessTimer;
    int32_t mediationInterstitialTryAgainCounter = 0;
    bool isMediationInterstitialTryAgain = false;
    int32_t mediationInterstitialTryAgainMax = 5;

    // Rating prompt.
    int32_t ratebox_counter = 1;
    bool ratebox_show_once = false;
    bool ratebox_has_rate = false;
};
