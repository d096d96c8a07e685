/*
 * Tests how a remote table of keys, sent as URL variables, changes the ad settings and what the
 * player then sees. The first fixture answers through the headless host with a fixed reply; the
 * second sends real requests to local servers to try failures, redirects and the fallback. Both
 * enable rewarded ads, call initAds and initRewardAds, and run frames, since a reply takes effect
 * in a frame. The settings are static, so tests with several rows call startNewRun before each
 * one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "AdServiceTestSupport.h"
#include "LocalHttpServer.h"
#include "fixtures/ContentTestSupport.h"
#include "platform/AdMediation.h"
#include "services/AdManager.h"

namespace {

using platform::HttpResult;
using services_test::AdServiceTest;
using services_test::HttpReply;
using services_test::LocalHttpServer;

// The key table through the headless host's responder: one reply, applied at the next frame.
class AdManagerConfigTest : public AdServiceTest {
protected:
    // Without a server address no request is made and the responder is never asked.
    AdManagerConfigTest() { Configuration::adsConfigServer = "https://config.example.org"; }

    void startWithReply(const std::string& body) {
        // Gives the same body for any URL, so these tests judge the reading of the reply and not
        // the address.
        headless.host().httpResponder = [body](const std::string&) { return HttpResult{true, 200, body, ""}; };
        AdManager::reward_ads_use(true);
        AdManager::initAds();
        AdManager::initRewardAds();
        headless.runFrame();
    }

    // Which of count requests (from 1) show, on an Android phone with an interstitial always ready.
    std::vector<int> requestsThatShow(int count) {
        std::vector<int> shown;
        for (int request = 1; request <= count; ++request) {
            const int before = mediation->interstitialsShown;
            AdManager::showInterstitialAds(AdManager::INTERSTITIAL, {}, -1);
            // An interstitial appears some time after its request, so time has to pass before the
            // count is compared.
            headless.advance(520);
            if (mediation->interstitialsShown > before) shown.push_back(request);
        }
        return shown;
    }
};

TEST_F(AdManagerConfigTest, NumbersTakeTheClassDefaultWhenTheyAreNoNumbersAndEmptyValuesChangeNothing) {
    // These start values differ from the class defaults, so that falling back to a default can be
    // told from leaving a value alone.
    AdManager::max_free_hints = 2;
    AdManager::max_get_hints = 15;
    AdManager::max_view_video = 4;
    // "many" is no number and gives the default 3, not the 2 set above; 7.9 is cut to 7; the empty
    // value leaves 4. "TRUE" in capitals does not switch hints_save on.
    startWithReply("max_free_hints=many&max_get_hints=7.9&max_view_video=&hints_save=TRUE");
    EXPECT_EQ(AdManager::max_free_hints, 3);
    EXPECT_EQ(AdManager::max_get_hints, 7);
    EXPECT_EQ(AdManager::max_view_video, 4);
    EXPECT_FALSE(AdManager::hints_save);
}

TEST_F(AdManagerConfigTest, RemoteCountAndIntervalSteerWhichRequestsShow) {
    struct Case {
        const char* reply;
        std::vector<int> shown;
    };
    // Fractions are cut, so 2.9 counts as 2 and with interval 3 the requests 2 and 2 + 3 = 5 show.
    // Interval 0 shows nothing and does not divide by zero. 4294967298 is 2^32 + 2 and acts like 2
    // once cut to 32 bits, which gives 1, 3 and 5.
    for (const Case& c : {Case{"cb_count=2.9&cb_interval=3", {2, 5}}, Case{"cb_count=-1.5&cb_interval=2", {2, 4}},
                          Case{"cb_count=1&cb_interval=", {1, 2, 3, 4, 5}}, Case{"cb_interval=x", {1, 2, 3, 4, 5}},
                          Case{"cb_interval=0", {}}, Case{"interstitial_ads_use=false", {}},
                          Case{"interstitial_ads_use=true&cb_interval=4294967298", {1, 3, 5}}}) {
        startNewRun();
        onAndroid();
        mediation->interstitialReady = true;
        startWithReply(c.reply);
        EXPECT_EQ(requestsThatShow(5), c.shown) << c.reply;
    }
}

TEST_F(AdManagerConfigTest, RemoteDelaysReplaceTheBoundsOfTheirLanguageFamilyOnly) {
    onAndroid("zh-CN");
    mediation->interstitialReady = true;
    // Equal bounds fix the delay at 1000 ms: nothing after 980, shown by 980 + 40 = 1020. Had the
    // English bounds of 1 and 2 ms been used, it would have shown long before the first check.
    startWithReply("delay_cn_min=1000&delay_cn_max=1000&delay_en_min=1&delay_en_max=2");
    AdManager::showInterstitialAds(AdManager::INTERSTITIAL);
    headless.advance(980);
    EXPECT_EQ(mediation->interstitialsShown, 0);
    headless.advance(40);
    EXPECT_EQ(mediation->interstitialsShown, 1);
}

TEST_F(AdManagerConfigTest, OrdersAreReadForTheDevicesLanguageFamily) {
    struct Case {
        const char* languageTag;
        const char* interstitial;
        const char* reward;
    };
    // The first name of an order becomes the current service, and the text "reward" is dropped
    // from the names, so "ironreward" gives "iron". Only zh-CN takes the cn orders; zh-TW is
    // treated like English.
    const std::string reply = "order_full_en=en1_iron&order_full_cn=cn1_iron&order_reward_en=ironreward_en2reward"
                              "&order_reward_cn=cn3_iron";
    for (const Case& c : {Case{"en-US", "en1", "iron"}, Case{"zh-TW", "en1", "iron"}, Case{"zh-CN", "cn1", "cn3"}}) {
        startNewRun();
        headless.host().facts.languageTag = c.languageTag;
        startWithReply(reply);
        EXPECT_EQ(AdManager::INTERSTITIAL, c.interstitial) << c.languageTag;
        EXPECT_EQ(AdManager::REWARD, c.reward) << c.languageTag;
    }
    // After the last row, zh-CN, the English order is still empty: orders of the other language
    // family are not even stored.
    EXPECT_EQ(AdManager::order_full_en, "");
    EXPECT_EQ(AdManager::order_reward_cn, "cn3_iron");
}

TEST_F(AdManagerConfigTest, RemoteRewardOrderWithoutRewardTextLetsTheVideoShow) {
    onAndroid();
    mediation->videoAvailable = true;
    startWithReply("order_reward_en=otherreward_ironreward");
    // Both names lose their "reward", since the rest of the code compares the short names; left
    // in, the video would not show.
    EXPECT_EQ(AdManager::order_reward_en, "other_iron");
    AdManager::showRewardAds(AdManager::REWARD, [] {});
    EXPECT_EQ(mediation->videosShown, 1);
}

TEST_F(AdManagerConfigTest, OversizedOrdersAreIgnoredAndTraced) {
    std::string many = "iron";
    // One name plus 32 more makes 33, too many for an order, and the reward order is too long with
    // its 1001 characters. Each is dropped whole, and the start value stays.
    for (int i = 0; i < 32; ++i) many += "_x";
    startWithReply("order_full_en=" + many + "&order_reward_en=" + std::string(1001, 'r'));
    EXPECT_EQ(AdManager::INTERSTITIAL, "iron");
    EXPECT_EQ(AdManager::REWARD, "iron");
    EXPECT_EQ(AdManager::order_full_en, "");
    EXPECT_TRUE(traceHas("order ignored"));
}

TEST_F(AdManagerConfigTest, RewardedVideosSwitchedOffSayNotReadyOnceAndThenNothing) {
    // A reference to the running count, so the later check sees events that arrive in the
    // meantime.
    const int& notReady = countStageEvents(AdManager::GAME_REWARD_NOT_READY);
    startWithReply("reward_ads_use=false");
    EXPECT_EQ(notReady, 1);
    // Long enough for several checks at 2000 ms each, so one still running would have raised the
    // count.
    headless.advance(6000);
    EXPECT_EQ(notReady, 1);
}

TEST_F(AdManagerConfigTest, RewardedVideosSwitchedOnStartTheReadinessCheck) {
    const int& notReady = countStageEvents(AdManager::GAME_REWARD_NOT_READY);
    // Does not use startWithReply, which switches rewarded ads on first. Here the reply itself
    // must do that, after initRewardAds has already run.
    headless.host().httpResponder = [](const std::string&) { return HttpResult{true, 200, "reward_ads_use=true", ""}; };
    AdManager::initAds();
    AdManager::initRewardAds();
    headless.advance(4000);
    EXPECT_EQ(notReady, 1);  // the first tick comes 2000 ms after the reply
}

TEST_F(AdManagerConfigTest, ARemoteKeyThatDiffersSetsTheServiceUpAgainWithoutListeningTwice) {
    onAndroid();
    AdManager::iron_id = "0f1e2d3c";
    startWithReply("iron_id=0f1e2d3c");
    // The reply repeats the key already in use, so the service is set up just once.
    EXPECT_EQ(mediation->initKeys, std::vector<std::string>{"0f1e2d3c"});

    startNewRun();
    AdManager::iron_id = "0f1e2d3c";
    startWithReply("iron_id=a1b2c3d4");
    // The first set-up does not wait for the reply, so a different key causes a second one.
    EXPECT_EQ(mediation->initKeys, (std::vector<std::string>{"0f1e2d3c", "a1b2c3d4"}));
    // Two handlers for one event would make every ad event count twice after the second set-up.
    for (const auto& [event, handlers] : mediation->handlers) EXPECT_EQ(handlers.size(), 1u) << event;
    EXPECT_EQ(AdManager::iron_id, "a1b2c3d4");
}

TEST_F(AdManagerConfigTest, UnsafeRemoteValuesAreRejectedAndTracedWithoutTheValue) {
    onAndroid();
    AdManager::iron_id = "0f1e2d3c";
    AdManager::moregames_id = "Ardo+Venn";
    // Decoded, the first value ends in "&x=y" and the second contains slashes and a question mark,
    // which would change the meaning of a URL built from them.
    startWithReply("iron_id=0f1e2d3c%26x%3Dy&moregames_id=evil%2F..%2Fpath%3Fx");
    EXPECT_EQ(AdManager::iron_id, "0f1e2d3c");
    EXPECT_EQ(AdManager::moregames_id, "Ardo+Venn");
    // A rejected key must not cause another set-up.
    EXPECT_EQ(mediation->initKeys.size(), 1u);
    EXPECT_TRUE(traceHas("iron_id rejected"));
    EXPECT_TRUE(traceHas("moregames_id rejected"));
    // The key's start and a word of the other value are looked for in every line, so a trace that
    // quotes even part of them fails.
    for (const std::string& line : traced) {
        EXPECT_EQ(line.find("0f1e2d3c"), std::string::npos) << line;
        EXPECT_EQ(line.find("evil"), std::string::npos) << line;
    }
    // The link must be built from the id that was kept.
    AdManager::showMoreGames();
    EXPECT_EQ(headless.host().openedLinks,
              std::vector<std::string>{"https://play.google.com/store/apps/developer?id=Ardo+Venn"});
}

TEST_F(AdManagerConfigTest, ASecondStartSendsNoSecondRequest) {
    startWithReply("");
    AdManager::initAds();
    AdManager::initRewardAds();
    headless.runFrame();
    EXPECT_EQ(headless.host().requestedUrls.size(), 1u);
}

TEST_F(AdManagerConfigTest, WithoutServersNothingIsRequestedAndOneLineSaysSo) {
    // Undoes the address set by the fixture's constructor.
    Configuration::adsConfigServer.clear();
    startWithReply("max_free_hints=9");
    EXPECT_TRUE(headless.host().requestedUrls.empty());
    EXPECT_EQ(AdManager::max_free_hints, 3);
    int lines = 0;
    // The comparison adds 1 for each line that names loadConfig and 0 for the others.
    for (const std::string& line : traced) lines += line.find("loadConfig") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AdManagerConfigTest, ServersThatAreNeitherHttpsNorLoopbackAreNeverAsked) {
    Configuration::adsConfigServer = "http://config.example.org";
    Configuration::adsConfigFallbackServer = "https://fallback.example.org:8443/";
    startWithReply("max_free_hints=9");
    ASSERT_EQ(headless.host().requestedUrls.size(), 1u);
    // The plain http server is skipped without a request, so the only one goes to the fallback.
    // Its trailing slash is not doubled before "apps".
    EXPECT_TRUE(headless.host().requestedUrls[0].starts_with("https://fallback.example.org:8443/apps/"));
    EXPECT_EQ(AdManager::max_free_hints, 9);
}

// Real requests through libcurl to a server on this machine.
class AdManagerLocalServerTest : public AdServiceTest {
protected:
    AdManagerLocalServerTest() { headless.host().useNetwork(2); }

    void start() {
        // Runs no frame, unlike startWithReply: a real reply takes its time, so the tests run
        // frames until a trace line appears.
        AdManager::reward_ads_use(true);
        AdManager::initAds();
        AdManager::initRewardAds();
    }

    bool waitFor(const std::string& traceLine) {
        return content_test::runFramesUntil(headless, [&] { return traceHas(traceLine); });
    }

    static std::string closedPortUrl() {
        std::string url;
        {
            // The server is destroyed at the end of the block, which leaves an address where
            // nothing listens. The URL has to be copied out before that.
            LocalHttpServer gone([](const std::string&) { return HttpReply{}; });
            url = gone.baseUrl();
        }
        return url;
    }
};

TEST_F(AdManagerLocalServerTest, AReplyIsAppliedKeyByKey) {
    LocalHttpServer server([](const std::string&) {
        // "%2B" decodes to a plus sign. "junk" has no value and "=x" no key; neither may disturb
        // the keys around them.
        return HttpReply{200, "max_free_hints=5&max_get_hints=12&moregames_id=Other%2BStudio&junk&=x&hints_save=false"};
    });
    Configuration::adsConfigServer = server.baseUrl();
    start();
    ASSERT_TRUE(waitFor("loadConfigComplete"));
    ASSERT_EQ(server.paths().size(), 1u);
    EXPECT_TRUE(std::regex_match(server.paths()[0], std::regex(R"(/apps/air\.av\.mistgable\.php\?r=\d{13})")))
        << server.paths()[0];
    EXPECT_EQ(AdManager::max_free_hints, 5);
    EXPECT_EQ(AdManager::max_get_hints, 12);
    EXPECT_EQ(AdManager::moregames_id, "Other+Studio");
    EXPECT_FALSE(AdManager::hints_save);
}

TEST_F(AdManagerLocalServerTest, AFailedFirstServerIsFollowedByTheFallback) {
    struct Case {
        const char* what;
        HttpReply firstReply;
        bool refused;
    };
    // The oversized reply is one byte over the limit, 64 * 1024 + 1 = 65537. The last row's server
    // accepts the request and never answers.
    for (const Case& c : {Case{"error status", {500, "max_free_hints=1"}, false}, Case{"not found", {404, ""}, false},
                          Case{"reply over 64 KiB", {200, std::string(64 * 1024 + 1, 'x')}, false},
                          Case{"refused connection", {}, true}, Case{"no answer", {0, "", true}, false}}) {
        startNewRun();
        LocalHttpServer first([&](const std::string&) { return c.firstReply; });
        LocalHttpServer fallback([](const std::string&) { return HttpReply{200, "max_free_hints=7"}; });
        // For the refused row the running first server is left out and a closed port is asked
        // instead.
        Configuration::adsConfigServer = c.refused ? closedPortUrl() : first.baseUrl();
        Configuration::adsConfigFallbackServer = fallback.baseUrl();
        const auto started = std::chrono::steady_clock::now();
        start();
        ASSERT_TRUE(waitFor("loadConfigComplete")) << c.what;
        EXPECT_EQ(fallback.paths().size(), 1u) << c.what;
        EXPECT_EQ(AdManager::max_free_hints, 7) << c.what;
        // The first failure is reported even though the load as a whole completes.
        EXPECT_TRUE(traceHas("loadConfigError")) << c.what;
        if (c.firstReply.hang) {
            // The silent server must really have been waited for before the fallback was asked.
            EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1900));
        }
    }
}

TEST_F(AdManagerLocalServerTest, RedirectsAreFollowedOnlyUnderTheServerRuleAndAtMostThreeTimes) {
    // The first server redirects every request by the case; a refused hop
    // is a configuration error, so the fallback is asked.
    struct Case {
        const char* what;
        std::function<std::string(const std::string& self, const std::string& other)> location;
        // 5 is what a followed redirect leads to, and 7 is the fallback's answer, so the value
        // tells which way the load went.
        int expectedValue;
        // In the loop the first request and three followed redirects arrive, 1 + 3 = 4, and the
        // next redirect is refused.
        size_t requestsToFirst;
    };
    const Case cases[] = {
        {"to another server on this machine", [](auto&, auto& other) { return other + "/x"; }, 5, 1},
        {"to a path of its own", [](auto&, auto&) { return std::string("/moved"); }, 5, 2},
        {"to plain http elsewhere", [](auto&, auto&) { return std::string("http://192.0.2.2:18086/x"); }, 7, 1},
        {"to another scheme", [](auto&, auto&) { return std::string("ftp://127.0.0.1/x"); }, 7, 1},
        {"to a file", [](auto&, auto&) { return std::string("file:///etc/passwd"); }, 7, 1},
        {"in a loop", [](auto& self, auto&) { return self + "/again"; }, 7, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startNewRun();
        LocalHttpServer other([](const std::string&) { return HttpReply{200, "max_free_hints=5"}; });
        // Declared before the server because its handler refers to it. The address is known only
        // once the server exists, so it is filled in afterwards, before the first request.
        std::string self;
        LocalHttpServer first([&](const std::string& path) {
            if (path == "/moved") return HttpReply{200, "max_free_hints=5"};
            return HttpReply{301, "", false, c.location(self, other.baseUrl())};
        });
        self = first.baseUrl();
        LocalHttpServer fallback([](const std::string&) { return HttpReply{200, "max_free_hints=7"}; });
        Configuration::adsConfigServer = first.baseUrl();
        Configuration::adsConfigFallbackServer = fallback.baseUrl();
        start();
        ASSERT_TRUE(waitFor("loadConfigComplete"));
        EXPECT_EQ(AdManager::max_free_hints, c.expectedValue);
        EXPECT_EQ(first.paths().size(), c.requestsToFirst);
        EXPECT_EQ(fallback.paths().size(), c.expectedValue == 7 ? 1u : 0u);
    }
}

TEST_F(AdManagerLocalServerTest, WhenBothFailTheStartUpValuesStayUntilAReload) {
    int firstAnswers = 0;
    // Fails the first request and answers the later ones, so that the reload can succeed where the
    // start did not.
    LocalHttpServer first([&](const std::string&) { return ++firstAnswers == 1 ? HttpReply{503, ""} : HttpReply{200, "max_get_hints=9"}; });
    LocalHttpServer fallback([](const std::string&) { return HttpReply{500, ""}; });
    Configuration::adsConfigServer = first.baseUrl();
    Configuration::adsConfigFallbackServer = fallback.baseUrl();
    AdManager::max_get_hints = 15;
    start();
    ASSERT_TRUE(content_test::runFramesUntil(headless, [&] { return traced.size() > 0 && fallback.paths().size() == 1; }));
    // Runs on for a while to show that nothing is asked again without a reload.
    content_test::runFramesFor(headless, std::chrono::milliseconds(200));
    EXPECT_EQ(first.paths().size(), 1u);
    EXPECT_EQ(fallback.paths().size(), 1u);
    EXPECT_EQ(AdManager::max_get_hints, 15);

    AdManager::reloadAds();
    ASSERT_TRUE(waitFor("loadConfigComplete"));
    EXPECT_EQ(first.paths().size(), 2u);
    EXPECT_EQ(AdManager::max_get_hints, 9);
    // Loaded: another reload asks no server.
    AdManager::reloadAds();
    content_test::runFramesFor(headless, std::chrono::milliseconds(100));
    // Two requests to the first server and one to the fallback make 3, so the second reload added
    // none.
    EXPECT_EQ(first.paths().size() + fallback.paths().size(), 3u);
}

}  // namespace
