#pragma once

#include <functional>
#include <string>

namespace platform {

// The ad-mediation service of a phone host: interstitials and rewarded
// videos from one key-initialised component. Its outcomes come back as
// status events, each a name with one text datum, delivered on the main
// loop. Hosts without such a service (the desktop and headless backends)
// answer no service at all.
class AdMediation {
public:
    // The status events.
    static constexpr const char* INTERSTITIAL_READY = "interstitialReady";
    static constexpr const char* INTERSTITIAL_LOAD_FAILED = "interstitialLoadFailed";
    static constexpr const char* INTERSTITIAL_OPENED = "interstitialOpened";
    static constexpr const char* INTERSTITIAL_SHOW_SUCCEEDED = "interstitialShowSucceeded";
    static constexpr const char* INTERSTITIAL_CLOSED = "interstitialClosed";
    // Datum "true" or "false".
    static constexpr const char* REWARDED_VIDEO_AVAILABILITY_CHANGED = "rewardedVideoAvailabilityChanged";
    static constexpr const char* REWARDED_VIDEO_OPENED = "rewardedVideoOpened";
    static constexpr const char* REWARDED_VIDEO_STARTED = "rewardedVideoStarted";
    static constexpr const char* REWARDED_VIDEO_ENDED = "rewardedVideoEnded";
    static constexpr const char* REWARDED_VIDEO_REWARDED = "rewardedVideoRewarded";
    static constexpr const char* REWARDED_VIDEO_CLOSED = "rewardedVideoClosed";

    using StatusHandler = std::function<void(const std::string& datum)>;

    virtual ~AdMediation() = default;

    // Adds a handler for one status event; handlers added twice run twice.
    virtual void addStatusHandler(const std::string& event, StatusHandler handler) = 0;
    // Starts the service with the application key; may be called again with another key.
    virtual void init(const std::string& applicationKey) = 0;

    // A ready interstitial can be shown at once.
    virtual bool isInterstitialReady() = 0;
    // Asynchronous: the outcome is the ready or the load-failed event.
    virtual void loadInterstitial() = 0;
    // Shows the ready interstitial; opened, show-succeeded and closed follow.
    virtual void showInterstitial() = 0;

    // The service fetches rewarded videos by itself. Throws
    // std::runtime_error when the service cannot be reached.
    virtual bool isRewardedVideoAvailable() = 0;
    // Opened, started, ended, rewarded and closed follow.
    virtual void showRewardedVideo() = 0;

    // Follow the application's deactivation and activation.
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// The host's ad-mediation service, or nullptr where the host has none.
AdMediation* adMediation();

}  // namespace platform
