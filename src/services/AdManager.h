#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

// The advertising, hint and rating service as its callers see it. This
// build has no ad network: every request returns at once and shows nothing,
// so callers rely only on the immediate return, as they must anyway.
class AdManager {
public:
    static constexpr const char* GAME_REWARD_READY = "GameRewardReady";
    static constexpr const char* GAME_REWARD_NOT_READY = "GameRewardNotReady";
    static constexpr const char* HINTS_GET_MAX = "GetMaxHints";

    // Network codes of the first interstitial and rewarded-video networks.
    static std::string INTERSTITIAL;
    static std::string REWARD;

    // Set by the entry point before the service starts.
    static std::shared_ptr<platform::DisplayObject> main;
    static std::weak_ptr<platform::Stage> stage;

    static int max_free_hints;
    static int max_get_hints;
    static int max_view_video;
    static int hints_type;
    // true: a level's walkthrough once paid for stays open; false: every opening costs a credit.
    static bool hints_save;
    static bool reward_ads_use;
    static std::string iron_id;
    static std::string ratebox_id;
    static int ratebox_interval;
    static std::string moregames_id;

    static void initAds();
    static void initRateBox();
    static void initRewardAds();

    // Returns at once; reports nothing to the caller.
    static void showInterstitialAds(const std::string& adType, std::function<void()> callback = {},
                                    double delayTime = -1);
    // Calls back only when a reward was earned, which never happens here.
    static void showRewardAds(const std::string& adType, std::function<void()> callback);

    // min(stage width / 960, stage height / 640) of the current stage; 1 without one.
    static double getScreenScale();

    // Marks the player as having rated in this run and opens the store page.
    static void rateApp();
    static bool hasRateApp() { return hasRateApp_; }
    static void showMoreGames();

private:
    static bool hasRateApp_;
};
