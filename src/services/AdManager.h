#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AdMediation;
class DisplayObject;
class Stage;
struct HttpResult;
}  // namespace platform

// The publisher's advertising, rating and store-link service: interstitials
// after finished levels and rewarded videos through the host's ad-mediation
// service (phones only), a remote configuration fetched once per run, the
// native rating prompt and the store links. Static members only; nothing
// of it is stored, every run starts from the class defaults.
class AdManager {
public:
    // Plain events raised on stage.
    static constexpr const char* GAME_PAUSE = "GamePause";
    static constexpr const char* GAME_REWARD_READY = "GameRewardReady";
    static constexpr const char* GAME_REWARD_NOT_READY = "GameRewardNotReady";
    static constexpr const char* HINTS_GET_MAX = "GetMaxHints";
    static constexpr const char* HINTS_GET_FREE = "GetFreeHints";

    // The one network this service can show; other codes of an order are passed over.
    static constexpr const char* NETWORK_IRON = "iron";

    // Settings; the entry point sets them before initAds, the remote
    // configuration replaces some of them.
    static std::weak_ptr<platform::Stage> stage;
    static std::shared_ptr<platform::DisplayObject> main;
    static std::string iron_id;  // the mediation service's application key: never traced
    static std::string ratebox_id;
    static int32_t ratebox_interval;
    static std::string moregames_id;  // already URL-encoded
    static int32_t max_free_hints;
    static int32_t max_get_hints;
    static int32_t max_view_video;
    static int32_t hints_type;
    static bool hints_save;
    static double screen_width;
    static double screen_height;
    static double inventory_size;
    static double ads_size;
    // Network codes that interstitial and rewarded-video requests start with.
    static std::string INTERSTITIAL;
    static std::string REWARD;
    // Network orders, codes joined by "_": cn for "zh-CN" devices, en for all others.
    static std::string order_full_en;
    static std::string order_full_cn;
    static std::string order_reward_en;
    static std::string order_reward_cn;

    // Write-only settings.
    static void reward_ads_use(bool on);
    static void interstitial_ads_use(bool on);
    static void rate_alert_use(bool on);
    static void cb_count(int32_t count);
    static void cb_interval(int32_t interval);
    static void delay_cn_min(int32_t ms);
    static void delay_cn_max(int32_t ms);
    static void delay_en_min(int32_t ms);
    static void delay_en_max(int32_t ms);
    static void debug_mode(bool on);
    static void debug_callback(std::function<void(const std::string&)> callback);

    // From the device facts, at every call.
    static bool isAndroid();
    static bool isiOS();
    static bool isChinese();
    static bool isTaiwanese();

    // Start-up, once per run, in this order.
    static void initAds();
    static void initRateBox();
    static void initRewardAds();

    // min(stage width / screen_width, stage height / screen_height); 1 without a stage.
    static double getScreenScale();
    static double getInventorySize();
    static double getAdsSize();

    // Returns at once. delayTime >= 0 shows after that many milliseconds
    // regardless of the request count; below 0 every cb_interval-th request
    // shows, after a random delay.
    static void showInterstitialAds(const std::string& adType = NETWORK_IRON, std::function<void()> callback = {},
                                    int32_t delayTime = -1);
    // callback runs at most once, when the service grants the reward.
    static void showRewardAds(const std::string& adType = NETWORK_IRON, std::function<void()> callback = {});
    static bool isRewardAdsReady();

    static void rateApp();
    // Whether the player opened the rating page in this run.
    static bool hasRateApp();
    static void showMoreGames();
    static void showRateApp();
    // Counts one event towards the rating prompt after delay milliseconds.
    static void incrementEventCount(double delay = 0);

    static void removeAds();
    static void reloadAds();

    // Trace output of the debug mode.
    static void traceMessage(const std::string& text);

    // Back to the state at the start of a run: class defaults, nothing
    // pending, the readiness check stopped. Tests start every case here.
    static void reset();

private:
    struct State;
    static State& state();

    // Set-up of the mediation service.
    // The host's mediation service on Android devices; nullptr elsewhere.
    static platform::AdMediation* mediation();
    static void initAllAds();
    static void initMediation();
    static void listenToMediation();
    static void listenToTheApplication();
    static std::vector<std::string>& interstitialOrder();
    static std::vector<std::string>& rewardOrder();
    // Splits an acceptable order text into options and its first code; false otherwise.
    static bool applyOrder(const std::string& text, std::vector<std::string>& options, std::string& first);

    // Remote configuration.
    static void loadConfig();
    static void requestConfig(const std::string& server);
    static void onConfigReply(const platform::HttpResult& result);
    static void followConfigRedirect(const std::string& location);
    static void loadConfigError(const std::string& reason);
    static void loadConfigComplete(const std::string& body);
    static void applyRemoteIronId(const std::string& value);
    static void applyRemoteRewardAdsUse(bool on);
    static void applyRemoteStoreId(const std::string& value);
    static void applyRemoteOrders(const std::map<std::string, std::string>& values);

    // Tries the networks of a walk from adType in turn; askService asks the
    // mediation service and answers whether the walk ends there. True when it did.
    static bool walkNetworks(const std::string& adType, const std::vector<std::string>& order, bool (*askService)());

    // Interstitials.
    static void showInterstitialDelay(const std::string& adType);
    static bool showMediationInterstitial();
    static void cacheInterstitialAds();
    static void cacheMediationInterstitial();
    static void hideInterstitialAds();
    static void onInterstitialLoadFailed();

    // Rewarded videos.
    static void showRewardDelay(const std::string& adType);
    static bool showMediationReward();
    static void cacheRewardAds();
    static void cacheMediationReward();
    static void hideRewardAds();
    static void callRewardCallback();
    static void onRewardAvailabilityChanged(const std::string& datum);
    static void initTimer();
    static void checkIsRewardAdsReady();
    static void dispatchIsRewardAdsReady(bool ready);

    static void pauseGame();
    static void resumeGame();
    static void clearCallbacks();
    static void dispatchOnStage(const char* type);

    // Rating prompt and store links.
    static void incrementEventCountDelay();
    static void onRateNoButton();
    static void onRateYesButton();
    static void openStorePage(const std::string& path, const std::string& id);
};
