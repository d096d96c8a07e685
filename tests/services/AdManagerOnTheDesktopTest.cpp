/*
 * Runs the whole application on the headless desktop, with its configuration fetched over HTTP
 * from a local server. The fixture points the application at that server and collects the debug
 * trace, which tells the test when the configuration has arrived. Finished levels then act as
 * rating events, and the host's recorded alerts and links show what the player would have seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "Main.h"
#include "escapes/Room.h"
#include "menu/ShellTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/AdManager.h"
#include "util/packageFormats/EmptyPackage.h"

namespace {

using services_test::HttpReply;
using services_test::LocalHttpServer;

// The whole application on the desktop, its configuration served by a server on this machine.
class AdManagerOnTheDesktopTest : public shell_test::ShellTest {
protected:
    AdManagerOnTheDesktopTest() {
        headless.host().useNetwork();
        Configuration::adsConfigServer = server.baseUrl();
        AdManager::debug_mode(true);
        AdManager::debug_callback([this](const std::string& line) { traced.push_back(line); });
    }

    // The address is static and outlives the fixture, so it is cleared before the server member is
    // destroyed; otherwise later tests would inherit it.
    ~AdManagerOnTheDesktopTest() override { Configuration::adsConfigServer.clear(); }

    bool traceHas(const std::string& part) const {
        for (const std::string& line : traced) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // A level reaching its exit, and the longest interstitial delay after it.
    void finishALevel() {
        auto room = std::make_shared<Room>(std::make_shared<EmptyPackage>(), 1);
        room->finishRoom();
        headless.advance(520);
    }

    // The key is the test's own, so that it holds whatever key the build was given.
    static constexpr const char* KEY = "a1b2c3d4";
    LocalHttpServer server{
        [](const std::string&) { return HttpReply{200, std::string("rate_alert_use=true&iron_id=") + KEY}; }};
    std::vector<std::string> traced;
};

TEST_F(AdManagerOnTheDesktopTest, TheThirdFinishedLevelAsksForARatingOnceAndItsRateButtonOpensTheStore) {
    int pauses = 0;
    headless.stage().addEventListener(AdManager::GAME_PAUSE, [&](platform::Event&) { ++pauses; });
    auto main = startApplication(headless.stage());
    // The levels have to wait for the configuration, because its reply is what switches the rating
    // prompt on.
    ASSERT_TRUE(content_test::runFramesUntil(headless, [&] { return traceHas("loadConfigComplete"); }));
    ASSERT_EQ(server.paths().size(), 1u);

    headless.host().alertAnswers = {1};
    finishALevel();
    finishALevel();
    EXPECT_TRUE(headless.host().alerts.empty());
    finishALevel();
    EXPECT_EQ(headless.host().alerts, std::vector<std::string>{"Rate Me"});
    headless.runFrame();
    EXPECT_EQ(headless.host().openedLinks,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=air.av.mistgable"});
    EXPECT_TRUE(AdManager::hasRateApp());

    // A fourth level must add no second alert, since the prompt has already been shown and
    // answered.
    finishALevel();
    EXPECT_EQ(headless.host().alerts.size(), 1u);
    EXPECT_EQ(pauses, 0);
    EXPECT_TRUE(traceHas("no mediation service"));
    EXPECT_TRUE(traceHas("iron_id replaced"));
    ASSERT_EQ(AdManager::iron_id, KEY);
    // The assertion above proves the key did arrive, so this loop cannot pass merely because there
    // was no key to leak into the trace.
    for (const std::string& line : traced) EXPECT_EQ(line.find(KEY), std::string::npos) << line;
}

}  // namespace
