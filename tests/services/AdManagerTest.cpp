/*
 * Drives the static AdManager interface against a mediation double and a headless host. Tests set
 * what the double reports as ready, make requests, move time forward with headless.advance and
 * raise the service's events by hand; the double's counters, the host's alerts and links, and
 * stage events give the results. Settings and counts are static, so tests that go through several
 * counting or language cases call startNewRun before each one. Values that startOnAndroid also
 * sets, such as the delays, must be changed after it.
 */
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "AdServiceTestSupport.h"
#include "platform/Application.h"
#include "platform/SoundLibrary.h"
#include "platform/Trace.h"

namespace {

using platform::AdMediation;
using services_test::AdServiceTest;

class AdManagerTest : public AdServiceTest {
protected:
    // An Android phone whose requests show after exactly 10 ms.
    void startOnAndroid(const std::string& languageTag = "en-US") {
        onAndroid(languageTag);
        // Equal bounds leave the random draw a single possible value, so advancing 20 ms is enough
        // for a request to be carried out.
        AdManager::delay_en_min(10);
        AdManager::delay_en_max(10);
        AdManager::delay_cn_min(10);
        AdManager::delay_cn_max(10);
        AdManager::reward_ads_use(true);
        AdManager::initAds();
        AdManager::initRewardAds();
    }

    // Requests count times and answers which requests (from 1) showed an interstitial.
    std::vector<int> requestsThatShow(int count) {
        std::vector<int> shown;
        for (int request = 1; request <= count; ++request) {
            // The double's counter is a running total, so a request counts as shown when the total
            // rises during its own 20 ms.
            const int before = mediation->interstitialsShown;
            AdManager::showInterstitialAds(AdManager::INTERSTITIAL);
            headless.advance(20);
            if (mediation->interstitialsShown > before) shown.push_back(request);
        }
        return shown;
    }
};

TEST_F(AdManagerTest, ScreenScaleIsTheSmallerOfTheTwoDesignRatios) {
    struct Case {
        int width;
        int height;
        double scale;
    };
    // The design size is 960 by 640 and the scale is min(width / 960, height / 640). For 480x800
    // that is min(0.5, 1.25) = 0.5, and for 1280x720 it is min(1.33, 1.125) = 1.125, so scales
    // above 1 are not capped.
    for (const Case& c : {Case{960, 640, 1}, Case{480, 800, 0.5}, Case{960, 540, 0.84375}, Case{1280, 720, 1.125}}) {
        headless.stage().resize(c.width, c.height);
        EXPECT_DOUBLE_EQ(AdManager::getScreenScale(), c.scale) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(AdManager::getInventorySize(), 100 * c.scale);
        EXPECT_DOUBLE_EQ(AdManager::getAdsSize(), 100 * c.scale);
    }
}

TEST_F(AdManagerTest, EveryIntervalthCountedRequestShowsWhateverTheSigns) {
    struct Case {
        int32_t count;
        int32_t interval;
        std::vector<int> shown;
    };
    // A request shows when the count before it is a multiple of the interval, and the count then
    // rises by one. From 5 with interval 2 the counts are 5, 6, 7 and so on, so requests 2, 4 and
    // 6 show. The INT32_MIN row matters because its remainder by -1 overflows in C++, and the
    // INT32_MAX row because the next count must still come out even, as it does when it wraps to
    // INT32_MIN.
    for (const Case& c : {
             Case{0, 1, {1, 2, 3, 4, 5, 6, 7}},
             Case{0, 3, {1, 4, 7}},
             Case{5, 2, {2, 4, 6}},
             Case{0, 0, {}},
             Case{-3, 3, {1, 4, 7}},
             Case{3, -3, {1, 4, 7}},
             Case{INT32_MIN, -1, {1, 2, 3, 4, 5, 6, 7}},
             Case{INT32_MAX, 2, {2, 4, 6}},
         }) {
        startNewRun();
        mediation->interstitialReady = true;
        startOnAndroid();
        AdManager::cb_count(c.count);
        AdManager::cb_interval(c.interval);
        EXPECT_EQ(requestsThatShow(7), c.shown) << c.count << " / " << c.interval;
    }
}

TEST_F(AdManagerTest, AnIntervalOfZeroShowsNothingButTheCountStillRises) {
    mediation->interstitialReady = true;
    startOnAndroid();
    // A remainder by zero is undefined in C++, so this interval needs its own path, and that path
    // must still raise the count.
    AdManager::cb_interval(0);
    EXPECT_EQ(requestsThatShow(3), std::vector<int>{});
    // The count is 3 now: with an interval of 2 the next request is skipped, the one after shows.
    AdManager::cb_interval(2);
    EXPECT_EQ(requestsThatShow(2), std::vector<int>{2});
}

TEST_F(AdManagerTest, AGivenDelayShowsAfterItAndLeavesTheCountAlone) {
    mediation->interstitialReady = true;
    startOnAndroid();
    // Interval 2 makes a wrongly raised count visible: at count 1 the final request would be
    // skipped instead of shown.
    AdManager::cb_interval(2);
    AdManager::showInterstitialAds(AdManager::INTERSTITIAL, {}, 300);
    headless.advance(280);
    EXPECT_EQ(mediation->interstitialsShown, 0);
    headless.advance(40);
    EXPECT_EQ(mediation->interstitialsShown, 1);
    // Still count 0: the next counted request shows.
    EXPECT_EQ(requestsThatShow(1), std::vector<int>{1});
}

TEST_F(AdManagerTest, DelaysAreDrawnWithinTheBoundsOfTheDevicesLanguageFamily) {
    struct Case {
        const char* languageTag;
        double min;
        double max;
    };
    // The zh-CN tag takes the cn bounds, while zh-TW shares the en bounds with English. The two
    // ranges do not overlap, so a delay drawn from the wrong pair fails one of the checks below.
    for (const Case& c : {Case{"en-US", 100, 200}, Case{"zh-TW", 100, 200}, Case{"zh-CN", 400, 600}}) {
        startNewRun();
        mediation->interstitialReady = true;
        startOnAndroid(c.languageTag);
        // These follow startOnAndroid because it sets all four bounds to 10.
        AdManager::delay_en_min(100);
        AdManager::delay_en_max(200);
        AdManager::delay_cn_min(400);
        AdManager::delay_cn_max(600);
        // The delay is random, so ten draws are checked. For 100 to 200 ms, nothing may show by 80
        // ms and the ad must have shown by 220 ms; the 20 ms on either side leaves room for frame
        // steps.
        for (int request = 0; request < 10; ++request) {
            const int before = mediation->interstitialsShown;
            AdManager::showInterstitialAds(AdManager::INTERSTITIAL);
            headless.advance(c.min - 20);
            EXPECT_EQ(mediation->interstitialsShown, before) << c.languageTag;
            headless.advance(c.max - c.min + 40);
            EXPECT_EQ(mediation->interstitialsShown, before + 1) << c.languageTag;
        }
    }
}

TEST_F(AdManagerTest, TheWalkPassesOverOtherNetworksAndVisitsEachEntryOnce) {
    struct Case {
        const char* order;
        bool ready;
        int loads;
        int shown;
    };
    // The order is a list of names split at underscores. An iron entry shows if an interstitial is
    // ready and otherwise asks for a load, after which the walk goes on, so iron_other_iron loads
    // twice. Unknown names are passed over, and a_b_a must end although a name repeats. An empty
    // name ends the walk, which is why _iron and other__iron never reach iron.
    for (const Case& c : {
             Case{"iron", false, 1, 0},
             Case{"iron", true, 0, 1},
             Case{"other_iron", true, 0, 1},
             Case{"other_iron", false, 1, 0},
             Case{"iron_other", false, 1, 0},
             Case{"iron_other_iron", false, 2, 0},
             Case{"a_b_a", true, 0, 0},
             Case{"_iron", true, 0, 0},
             Case{"other__iron", true, 0, 0},
         }) {
        for (const char* languageTag : {"en-US", "zh-CN"}) {
            startNewRun();
            mediation->interstitialReady = c.ready;
            (std::string(languageTag) == "zh-CN" ? AdManager::order_full_cn : AdManager::order_full_en) = c.order;
            startOnAndroid(languageTag);
            // The baseline is taken after the start, so loads made while setting up do not count
            // towards the walk.
            const int loadsAtStart = mediation->loads;
            AdManager::showInterstitialAds(AdManager::INTERSTITIAL);
            headless.advance(20);
            EXPECT_EQ(mediation->loads - loadsAtStart, c.loads) << c.order << " " << languageTag;
            EXPECT_EQ(mediation->interstitialsShown, c.shown) << c.order << " " << languageTag;
        }
    }
}

TEST_F(AdManagerTest, AnInterstitialPausesTheGameAndItsCloseResumesCachesCountsAndCallsBack) {
    mediation->interstitialReady = true;
    startOnAndroid();
    AdManager::rate_alert_use(true);
    AdManager::ratebox_interval = 1;
    // A reference to the live counter, so later checks see events raised after this line.
    const int& paused = countStageEvents(AdManager::GAME_PAUSE);
    int calls = 0;
    AdManager::showInterstitialAds(AdManager::INTERSTITIAL, [&] { ++calls; });
    headless.advance(20);
    ASSERT_EQ(mediation->interstitialsShown, 1);

    mediation->raise(AdMediation::INTERSTITIAL_OPENED);
    EXPECT_EQ(platform::SoundLibrary::shared().globalVolume(), 0);
    EXPECT_EQ(paused, 1);
    // With nothing ready any more, the show and close events together must lead to exactly one new
    // load.
    mediation->interstitialReady = false;
    const int loads = mediation->loads;
    mediation->raise(AdMediation::INTERSTITIAL_SHOW_SUCCEEDED);
    mediation->raise(AdMediation::INTERSTITIAL_CLOSED);
    EXPECT_EQ(platform::SoundLibrary::shared().globalVolume(), 1);
    EXPECT_EQ(mediation->loads, loads + 1);
    EXPECT_EQ(calls, 1);
    // The first close uses up the callback, so a repeated close event must not run it again.
    mediation->raise(AdMediation::INTERSTITIAL_CLOSED);
    EXPECT_EQ(calls, 1);

    // The rating step runs 1000 ms after the close.
    headless.advance(980);
    EXPECT_TRUE(headless.host().alerts.empty());
    headless.advance(40);
    EXPECT_EQ(headless.host().alerts, std::vector<std::string>{"Rate Me"});
}

TEST_F(AdManagerTest, LoadFailuresReloadAtMostFiveTimesAndStopOnceOneIsReady) {
    startOnAndroid();
    const int loads = mediation->loads;
    // Eight failures against a limit of five: the last three must bring no further load.
    for (int failure = 0; failure < 8; ++failure) mediation->raise(AdMediation::INTERSTITIAL_LOAD_FAILED);
    EXPECT_EQ(mediation->loads, loads + 5);

    startNewRun();
    startOnAndroid();
    const int loadsAgain = mediation->loads;
    mediation->raise(AdMediation::INTERSTITIAL_LOAD_FAILED);
    // A failure that arrives while an interstitial is ready ends the reloading for good. One of
    // the five reloads has been used by then, so if the series were still open, the five failures
    // below would cause four more loads.
    mediation->interstitialReady = true;
    mediation->raise(AdMediation::INTERSTITIAL_LOAD_FAILED);
    mediation->interstitialReady = false;
    for (int failure = 0; failure < 5; ++failure) mediation->raise(AdMediation::INTERSTITIAL_LOAD_FAILED);
    EXPECT_EQ(mediation->loads, loadsAgain + 1);
}

TEST_F(AdManagerTest, AfterRemoveAdsRequestsOnlyCountARatingEvent) {
    mediation->interstitialReady = true;
    startOnAndroid();
    AdManager::rate_alert_use(true);
    // With an interval of 1 the first counted event prompts, so a single alert proves that the
    // request was counted even though no ad appeared.
    AdManager::ratebox_interval = 1;
    AdManager::removeAds();
    AdManager::showInterstitialAds(AdManager::INTERSTITIAL);
    headless.advance(40);
    EXPECT_EQ(mediation->interstitialsShown, 0);
    EXPECT_EQ(headless.host().alerts.size(), 1u);
}

TEST_F(AdManagerTest, TheRewardCallbackRunsAtMostOncePerRequest) {
    mediation->videoAvailable = true;
    startOnAndroid();
    int rewards = 0;
    AdManager::showRewardAds(AdManager::REWARD, [&] { ++rewards; });
    ASSERT_EQ(mediation->videosShown, 1);
    // A second request while the video shows is refused; its callback never runs.
    int refused = 0;
    AdManager::showRewardAds(AdManager::REWARD, [&] { ++refused; });
    EXPECT_EQ(mediation->videosShown, 1);

    mediation->raise(AdMediation::REWARDED_VIDEO_OPENED);
    EXPECT_EQ(platform::SoundLibrary::shared().globalVolume(), 0);
    // The reward event comes twice, yet the first one uses up the callback, so the player is paid
    // once.
    mediation->raise(AdMediation::REWARDED_VIDEO_REWARDED);
    mediation->raise(AdMediation::REWARDED_VIDEO_REWARDED);
    mediation->raise(AdMediation::REWARDED_VIDEO_CLOSED);
    EXPECT_EQ(platform::SoundLibrary::shared().globalVolume(), 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(refused, 0);

    // Closed: the next request is accepted.
    AdManager::showRewardAds(AdManager::REWARD, [&] { ++rewards; });
    EXPECT_EQ(mediation->videosShown, 2);
}

TEST_F(AdManagerTest, ALateRewardStillPaysUnlessAnInterstitialRequestCameBetween) {
    mediation->videoAvailable = true;
    startOnAndroid();
    int rewards = 0;
    AdManager::showRewardAds(AdManager::REWARD, [&] { ++rewards; });
    // Closing does not discard the callback, because the service may report the reward after the
    // close.
    mediation->raise(AdMediation::REWARDED_VIDEO_CLOSED);
    mediation->raise(AdMediation::REWARDED_VIDEO_REWARDED);
    EXPECT_EQ(rewards, 1);

    AdManager::showRewardAds(AdManager::REWARD, [&] { ++rewards; });
    mediation->raise(AdMediation::REWARDED_VIDEO_CLOSED);
    // No time passes after this request and no interstitial is ready, so it is the request itself
    // that drops the waiting reward callback, not an ad appearing.
    AdManager::showInterstitialAds(AdManager::INTERSTITIAL);
    mediation->raise(AdMediation::REWARDED_VIDEO_REWARDED);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdManagerTest, WithNoVideoNothingShowsAndTheNextRequestIsAccepted) {
    startOnAndroid();
    int rewards = 0;
    AdManager::showRewardAds(AdManager::REWARD, [&] { ++rewards; });
    EXPECT_EQ(mediation->videosShown, 0);
    // The failed request must not leave the manager believing that a video is showing, or this
    // second request would be refused.
    mediation->videoAvailable = true;
    AdManager::showRewardAds(AdManager::REWARD, [&] { ++rewards; });
    EXPECT_EQ(mediation->videosShown, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdManagerTest, ReadinessFollowsTheServiceEveryTwoSecondsAndOnItsEvents) {
    startOnAndroid();
    const int& ready = countStageEvents(AdManager::GAME_REWARD_READY);
    const int& notReady = countStageEvents(AdManager::GAME_REWARD_NOT_READY);
    headless.advance(2000);
    EXPECT_EQ(notReady, 1);
    mediation->videoAvailable = true;
    headless.advance(2000);
    EXPECT_EQ(ready, 1);
    // A service that cannot be reached counts as not ready, although videoAvailable is still true.
    mediation->unreachable = true;
    headless.advance(2000);
    EXPECT_EQ(notReady, 2);

    struct Case {
        const char* datum;
        bool available;
        int ready;
        int notReady;
    };
    mediation->unreachable = false;
    // A "true" event is believed without asking the service, while a "false" one is announced only
    // if the service also reports no video. No time is advanced in this loop, so the changes come
    // from the events and not from the two-second check.
    for (const Case& c : {Case{"true", false, 1, 0}, Case{"false", false, 0, 1}, Case{"false", true, 0, 0}}) {
        mediation->videoAvailable = c.available;
        const int readyBefore = ready;
        const int notReadyBefore = notReady;
        mediation->raise(AdMediation::REWARDED_VIDEO_AVAILABILITY_CHANGED, c.datum);
        EXPECT_EQ(ready - readyBefore, c.ready) << c.datum << " " << c.available;
        EXPECT_EQ(notReady - notReadyBefore, c.notReady) << c.datum << " " << c.available;
    }

    // Switched off, neither an event nor two more polling periods may announce anything. The
    // totals stay at ready 1 + 1 = 2 and not ready 2 + 1 = 3.
    AdManager::reward_ads_use(false);
    mediation->raise(AdMediation::REWARDED_VIDEO_AVAILABILITY_CHANGED, "true");
    headless.advance(4000);
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(notReady, 3);
}

TEST_F(AdManagerTest, StartingTwiceSetsUpTheServiceOnceAndListensOnce) {
    startOnAndroid();
    AdManager::initAds();
    AdManager::initRewardAds();
    EXPECT_EQ(mediation->initKeys.size(), 1u);
    EXPECT_EQ(mediation->handlers.size(), 11u);
    // A second handler for the same event would run its reaction twice, for example loading twice
    // after one close.
    for (const auto& [event, handlers] : mediation->handlers) EXPECT_EQ(handlers.size(), 1u) << event;
    headless.application().setActive(false);
    headless.application().setActive(true);
    EXPECT_EQ(mediation->pauses, 1);
    EXPECT_EQ(mediation->resumes, 1);
}

TEST_F(AdManagerTest, OffTheAndroidTheServiceIsNeverTouched) {
    // The double is handed to the host without making the device an Android one, so a service is
    // within reach and the platform is what must keep it untouched.
    headless.host().mediation = mediation;
    mediation->interstitialReady = true;
    mediation->videoAvailable = true;
    AdManager::reward_ads_use(true);
    AdManager::initAds();
    AdManager::initRewardAds();
    AdManager::showInterstitialAds(AdManager::INTERSTITIAL);
    AdManager::showRewardAds(AdManager::REWARD, [] {});
    headless.application().setActive(false);
    // Long enough for one round of the two-second readiness check, which must not run here either.
    headless.advance(2000);
    EXPECT_TRUE(mediation->initKeys.empty());
    EXPECT_TRUE(mediation->handlers.empty());
    EXPECT_EQ(mediation->loads + mediation->interstitialsShown + mediation->videosShown, 0);
    EXPECT_EQ(mediation->availabilityQueries + mediation->pauses, 0);
}

TEST_F(AdManagerTest, ThePromptShowsOnceAtTheIntervalthCountedEvent) {
    struct Case {
        int32_t interval;
        size_t promptAfter;
    };
    // An interval of 0 behaves like 1 and prompts at the first event. With 3, events 1 and 2 bring
    // nothing and event 3 prompts; event 6 is a multiple too, but the alert total must stay at
    // one.
    for (const Case& c : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{5, 5}}) {
        startNewRun();
        headless.host().alerts.clear();
        AdManager::rate_alert_use(true);
        AdManager::ratebox_interval = c.interval;
        AdManager::initAds();
        for (size_t event = 1; event <= 8; ++event) {
            AdManager::showInterstitialAds(AdManager::INTERSTITIAL);
            headless.advance(520);
            EXPECT_EQ(headless.host().alerts.size(), event >= c.promptAfter ? 1u : 0u)
                << "interval " << c.interval << " event " << event;
        }
    }
}

TEST_F(AdManagerTest, NoPromptWhileItIsOffOrOnceThePlayerOpenedTheRatingPage) {
    AdManager::initAds();
    for (int event = 0; event < 4; ++event) AdManager::incrementEventCount();
    headless.advance(20);
    EXPECT_TRUE(headless.host().alerts.empty());

    AdManager::rate_alert_use(true);
    AdManager::incrementEventCount();
    AdManager::incrementEventCount();
    // Opening the rating page directly counts as having rated, so the event after it must not
    // prompt.
    AdManager::rateApp();
    AdManager::incrementEventCount();
    headless.advance(20);
    EXPECT_TRUE(headless.host().alerts.empty());
}

TEST_F(AdManagerTest, ThePromptSpeaksTheDevicesLanguageAndItsRateButtonOpensTheStorePage) {
    struct Case {
        const char* languageTag;
        const char* title;
        int answer;
        bool opensStore;
    };
    Configuration::storeHost = "store.example.org";
    // Simplified and traditional Chinese have their own titles, and French falls back to English.
    // Answer 1 opens the store and marks the app as rated; answer 0 does neither.
    for (const Case& c : {Case{"zh-CN", "评价", 1, true}, Case{"zh-TW", "評價", 0, false},
                          Case{"en-US", "Rate Me", 1, true}, Case{"fr-FR", "Rate Me", 0, false}}) {
        startNewRun();
        headless.host().facts.languageTag = c.languageTag;
        headless.host().alerts.clear();
        headless.host().openedLinks.clear();
        headless.host().alertAnswers = {c.answer};
        AdManager::showRateApp();
        headless.runFrame();
        EXPECT_EQ(headless.host().alerts, std::vector<std::string>{c.title}) << c.languageTag;
        EXPECT_EQ(AdManager::hasRateApp(), c.opensStore) << c.languageTag;
        const std::vector<std::string> links =
            c.opensStore ? std::vector<std::string>{"https://store.example.org/store/apps/details?id=air.av.mistgable"}
                         : std::vector<std::string>{};
        EXPECT_EQ(headless.host().openedLinks, links) << c.languageTag;
    }
}

TEST_F(AdManagerTest, MoreGamesOpensTheDevelopersPageWithTheIdAsItStands) {
    // The plus sign must reach the link unchanged, since percent-encoding would turn it into %2B.
    // Visiting this page does not count as rating.
    AdManager::moregames_id = "Ardo+Venn";
    AdManager::showMoreGames();
    EXPECT_EQ(headless.host().openedLinks,
              std::vector<std::string>{"https://play.google.com/store/apps/developer?id=Ardo+Venn"});
    EXPECT_FALSE(AdManager::hasRateApp());
}

TEST_F(AdManagerTest, TracesOnlyInDebugModeThroughTheCallbackElseTheLog) {
    AdManager::initRateBox();
    EXPECT_TRUE(traceHas("initRateBox"));
    std::vector<std::string> logged;
    platform::setTraceSink([&](const std::string& line) { logged.push_back(line); });
    // An empty callback sends traces to the log sink instead. Of the three initRateBox calls, the
    // first reaches the fixture's callback, the second the log, and the third nothing, which
    // leaves exactly one logged line.
    AdManager::debug_callback({});
    AdManager::initRateBox();
    AdManager::debug_mode(false);
    AdManager::initRateBox();
    // The sink captures a local vector by reference, so it has to be removed before the test
    // returns.
    platform::setTraceSink({});
    EXPECT_EQ(logged, std::vector<std::string>{"AdManager.initRateBox"});
}

}  // namespace
