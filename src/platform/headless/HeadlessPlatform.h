#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdMediation.h"
#include "platform/Application.h"
#include "platform/CurlHttp.h"
#include "platform/Host.h"
#include "platform/SoundLibrary.h"

namespace platform::headless {

// A sound the headless output was asked to play.
struct PlayedSound {
    std::string name;
    double volume;  // the effective volume at the start
    int loops;
};

// Audio output that plays nothing and records what it was asked to play.
class RecordingAudio : public AudioOutput {
public:
    int play(const std::string& name, const std::shared_ptr<const std::vector<uint8_t>>& encoded, double volume,
             int loops) override;
    void setVolume(int channel, double volume) override;
    void stop(int channel) override;
    bool playing(int channel) const override;

    std::vector<PlayedSound> played;
    std::map<int, double> channelVolumes;  // channels still playing
    std::function<void(const PlayedSound&)> onPlay;

private:
    int nextChannel_ = 1;
};

// Host that touches nothing outside the process: it records links, clipboard
// texts and alerts, answers alerts from a queue and HTTP from a responder
// (or, once asked, from the real network), and has no ad-mediation service
// unless a test puts one in.
class HeadlessHost : public Host {
public:
    void openLink(const std::string& url) override;
    void setClipboardText(const std::string& text) override;
    void showAlert(const std::string& title, const std::string& message, const std::string& firstButton,
                   const std::string& secondButton, std::function<void(int)> onChoice) override;
    // Recorded as an alert (its title, and its text in messages), closed at once.
    void showMessage(const std::string& title, const std::string& message, std::function<void()> onClosed) override;
    DeviceFacts deviceFacts() override { return facts; }
    void keepAwake(bool on) override { awake = on; }
    void httpGet(const std::string& url, size_t maxBodyBytes,
                 std::function<void(const HttpResult&)> onDone) override;
    AdMediation* adMediation() override { return mediation.get(); }

    // From now on HTTP goes over the real network through libcurl (for
    // tests against a local server); results arrive on a later frame.
    void useNetwork(double timeoutSeconds = CurlHttp::DEFAULT_TIMEOUT_SECONDS);

    DeviceFacts facts{{"en-US"}, "en-US", "Linux", false};
    bool awake = false;
    bool refuseLinks = false;                 // openLink throws when set
    std::vector<std::string> openedLinks;
    std::string clipboard;
    std::vector<std::string> alerts;          // titles, in order
    std::vector<std::string> messages;        // texts of the message boxes, in order
    std::vector<int> alertAnswers;            // consumed front first; 0 when empty
    std::vector<std::string> requestedUrls;
    // Answers HTTP requests; without one every request fails with an I/O error.
    std::function<HttpResult(const std::string& url)> httpResponder;
    std::shared_ptr<AdMediation> mediation;

private:
    std::unique_ptr<CurlHttp> network_;
};

// The whole headless platform for a test or the playtest driver: an
// Application with a stage, the headless host, the recording audio, and a
// virtual clock that only moves when advanced. Create one per test.
class HeadlessPlatform {
public:
    // The local stores live in storeDirectory, or, when it is empty, in a
    // fresh temporary folder that is removed with the platform.
    explicit HeadlessPlatform(int stageWidth = 1280, int stageHeight = 720, std::string storeDirectory = "");
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Application& application() { return *application_; }
    Stage& stage() { return *application_->stage(); }
    HeadlessHost& host() { return *host_; }
    RecordingAudio& audio() { return *audio_; }

    static constexpr double FRAME_MS = 1000.0 / 60.0;
    // Moves the virtual clock by ms, running a frame every 1/60 s of it
    // (and one at the end for a remainder).
    void advance(double ms);
    // Runs exactly one frame, 1/60 s after the previous one.
    void runFrame();

private:
    std::unique_ptr<Application> application_;
    std::shared_ptr<HeadlessHost> host_;
    std::shared_ptr<RecordingAudio> audio_;
    std::string temporaryStore_;
};

}  // namespace platform::headless
