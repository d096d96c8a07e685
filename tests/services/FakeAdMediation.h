#pragma once

// A scriptable ad-mediation service: the test says whether an interstitial
// is ready and a video available, raises status events in any order, and
// reads what the advertising service asked for.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/AdMediation.h"

namespace services_test {

class FakeAdMediation : public platform::AdMediation {
public:
    void addStatusHandler(const std::string& event, StatusHandler handler) override {
        handlers[event].push_back(std::move(handler));
    }
    void init(const std::string& applicationKey) override { initKeys.push_back(applicationKey); }
    bool isInterstitialReady() override { return interstitialReady; }
    void loadInterstitial() override { ++loads; }
    void showInterstitial() override { ++interstitialsShown; }
    bool isRewardedVideoAvailable() override {
        ++availabilityQueries;
        if (unreachable) throw std::runtime_error("service unreachable");
        return videoAvailable;
    }
    void showRewardedVideo() override { ++videosShown; }
    void pause() override { ++pauses; }
    void resume() override { ++resumes; }

    // Raises a status event as the service would, on every handler added for it.
    void raise(const std::string& event, const std::string& datum = "") {
        const auto found = handlers.find(event);
        if (found == handlers.end()) return;
        const std::vector<StatusHandler> current = found->second;
        for (const StatusHandler& handler : current) handler(datum);
    }

    // Plays a whole interstitial: opened, show succeeded, closed.
    void playInterstitial() {
        raise(INTERSTITIAL_OPENED);
        raise(INTERSTITIAL_SHOW_SUCCEEDED);
        raise(INTERSTITIAL_CLOSED);
    }

    bool interstitialReady = false;
    bool videoAvailable = false;
    bool unreachable = false;

    std::map<std::string, std::vector<StatusHandler>> handlers;
    std::vector<std::string> initKeys;
    int loads = 0;
    int interstitialsShown = 0;
    int availabilityQueries = 0;
    int videosShown = 0;
    int pauses = 0;
    int resumes = 0;
};

}  // namespace services_test
