/*
 * Tests the application from its start to its reaction to keys and activation. Two tests build a
 * bare Main and check its walkthrough tables; the others run startApplication on the headless
 * stage and look at the static state that the start leaves in the sound library, Configuration,
 * GameHintsScreen and AdManager. That state outlives a single Main, so a test that depends on a
 * start value sets it first.
 */
#include "Main.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/layouts/CoverScreen.h"
#include "menu/Menu.h"
#include "menu/ShellTestSupport.h"
#include "platform/SoundLibrary.h"
#include "platform/Trace.h"
#include "platform/events/KeyboardEvent.h"
#include "services/AdManager.h"
#include "services/GameHintsScreen.h"

namespace {

using platform::KeyboardEvent;
using shell_test::topOfMenu;

class MainTest : public shell_test::ShellTest {
protected:
    // Casting to a reference throws std::bad_cast when the first child is not a Menu, so a changed
    // display list fails the test instead of giving a null menu.
    Menu& rootOf(Main& main) { return dynamic_cast<Menu&>(*main.getChildAt(0)); }
};

TEST_F(MainTest, WalkthroughsHoldTheStepsOfEveryHintLevelThreeToAPage) {
    Main main;
    const std::vector<size_t> steps = {12, 10, 10, 10, 11, 11, 12, 9, 12, 13, 12, 12, 17, 19, 21, 24};
    // A wrong count ends the test here, before the loop indexes the lists.
    ASSERT_EQ(main.texts().size(), size_t(Main::HINT_LEVELS));
    ASSERT_EQ(main.numbers().size(), size_t(Main::HINT_LEVELS));
    for (size_t level = 0; level < steps.size(); ++level) {
        EXPECT_EQ(main.texts()[level].size(), steps[level]) << "hint level " << level + 1;
        // Rounds up to whole pages of three: 12 steps give 14 / 3 = 4 pages, 10 steps also give 4,
        // and 13 give 5.
        EXPECT_EQ(size_t(main.numbers()[level]), (steps[level] + 2) / 3) << "hint level " << level + 1;
    }
}

// The steps of a level folder's walkthrough, one a line.
std::vector<std::string> walkthroughOf(const std::string& level) {
    // Two parent steps from tests/MainTest.cpp lead to the source root, so the test needs the
    // source tree at the path it was compiled from.
    std::ifstream file(std::filesystem::path(__FILE__).parent_path().parent_path() / "content/levels" / level /
                       "walkthrough.txt");
    std::vector<std::string> steps;
    // A file that can't be opened yields no lines, which shows up as a mismatch with the
    // application's steps rather than as an error here.
    for (std::string line; std::getline(file, line);) steps.push_back(line);
    return steps;
}

TEST_F(MainTest, WalkthroughStepsComeFromTheLevelFolders) {
    Main main;
    EXPECT_EQ(main.texts()[0], walkthroughOf("Room1"));
    // The secret level is hint level 16.
    EXPECT_EQ(main.texts()[15], walkthroughOf("RoomSpecial1"));
}

TEST_F(MainTest, StartUpHasTheSaveMusicAndScreenBeforeTheHintsAndTheCoverOnlyAfterThePackage) {
    Save::load();
    // The choice is made before the start, and the group volume of 0 expected below shows that the
    // start applied it.
    Save::setMusicOn(false);
    Save::resetForTests();
    // Emptied so that the numbers compared below can't be left over from an earlier test.
    GameHintsScreen::setNumbers({});
    auto main = startApplication(headless.stage());

    EXPECT_EQ(platform::SoundLibrary::shared().groupVolume(Configuration::musicGroup), 0);
    ASSERT_FALSE(headless.audio().played.empty());
    EXPECT_EQ(headless.audio().played.front().name, "Music_Background");
    EXPECT_EQ(Configuration::screenWidth, 1280);
    EXPECT_EQ(GameHintsScreen::numbers(), main->numbers());
    EXPECT_EQ(GameHintsScreen::texts(), main->texts());
    EXPECT_EQ(Platform::platform(), Platform::AMAZON);
    // Right after the start the cover is not yet on top; it appears during the wait at the end of
    // the test.
    EXPECT_EQ(topOfMenu<CoverScreen>(rootOf(*main)), nullptr);
    EXPECT_TRUE(headless.host().awake);

    EXPECT_TRUE(waitForCover(rootOf(*main)));
}

TEST_F(MainTest, AdvertisingServiceGetsTheApplicationsSettings) {
    auto main = startApplication(headless.stage());
    EXPECT_EQ(AdManager::main, main);
    EXPECT_EQ(AdManager::stage.lock().get(), &headless.stage());
    EXPECT_EQ(AdManager::max_free_hints, 2);
    EXPECT_EQ(AdManager::max_get_hints, 15);
    EXPECT_EQ(AdManager::hints_type, 1);
    EXPECT_EQ(AdManager::ratebox_id, "air.av.mistgable");
    EXPECT_EQ(AdManager::ratebox_interval, 3);
    EXPECT_EQ(AdManager::moregames_id, "Ardo+Venn");

    // Rewarded videos are on, and with no video on the desktop the readiness check says so.
    int notReady = 0;
    // Added after the start, so the count covers just what is dispatched while the headless
    // platform advances.
    headless.stage().addEventListener(AdManager::GAME_REWARD_NOT_READY, [&](platform::Event&) { ++notReady; });
    headless.advance(2000);
    EXPECT_EQ(notReady, 1);
}

TEST_F(MainTest, ApplicationKeyIsNeverTraced) {
    std::vector<std::string> traced;
    platform::setTraceSink([&](const std::string& line) { traced.push_back(line); });
    auto main = startApplication(headless.stage());
    waitForCover(rootOf(*main));
    // Dropped before the checks because the sink refers to the local list, which dies with this
    // test.
    platform::setTraceSink({});
    // Searching for an empty string succeeds at position 0 of any line, so without a key the check
    // below would fail on every trace.
    if (AdManager::iron_id.empty()) GTEST_SKIP() << "this build sets no application key";
    for (const auto& line : traced) EXPECT_EQ(line.find(AdManager::iron_id), std::string::npos) << line;
}

TEST_F(MainTest, VolumeFollowsTheApplicationsActivation) {
    startApplication(headless.stage());
    auto& sounds = platform::SoundLibrary::shared();
    headless.application().setActive(false);
    EXPECT_EQ(sounds.globalVolume(), 0);
    headless.application().setActive(true);
    EXPECT_EQ(sounds.globalVolume(), 1);
}

TEST_F(MainTest, BackLeavingTheCoverSilencesAtOnceUntilTheApplicationReturns) {
    auto main = startApplication(headless.stage());
    ASSERT_TRUE(waitForCover(rootOf(*main)));
    auto& sounds = platform::SoundLibrary::shared();
    headless.stage().injectKeyDown(KeyboardEvent::BACK);
    // The volume is already 0 here, before the application is told that it is inactive.
    EXPECT_EQ(sounds.globalVolume(), 0);
    // The device leaves the application, and later the player returns.
    headless.application().setActive(false);
    headless.application().setActive(true);
    EXPECT_EQ(sounds.globalVolume(), 1);
}

TEST_F(MainTest, BackThatTheRootConsumesLeavesTheVolumeButHomeSilences) {
    auto main = startApplication(headless.stage());
    auto& sounds = platform::SoundLibrary::shared();
    // Before the cover: the root consumes Back and shows one.
    EXPECT_TRUE(headless.stage().injectKeyDown(KeyboardEvent::BACK));
    // A consumed Back keeps the player in the application, so the sound stays on; Home below
    // silences although the cover is showing.
    EXPECT_EQ(sounds.globalVolume(), 1);
    EXPECT_NE(topOfMenu<CoverScreen>(rootOf(*main)), nullptr);
    headless.stage().injectKeyDown(KeyboardEvent::HOME);
    EXPECT_EQ(sounds.globalVolume(), 0);
}

}  // namespace
