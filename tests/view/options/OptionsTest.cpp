/*
 * Checks the shared options page: its three switches, its back, help and more-games buttons, and
 * the sound of the switches. Each switch ties together a saved record, a check mark and a live
 * effect, and one table drives them all through the same steps. The effects live in state shared
 * by the whole process, so the fixture restores them around each test.
 */
#include "view/options/Options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/layouts/OptionsScreen.h"
#include "core/Configuration.h"
#include "menu/Menu.h"
#include "menu/PressSupport.h"
#include "platform/SoundLibrary.h"
#include "platform/headless/HeadlessPlatform.h"
#include "save/Save.h"
#include "sounds/SoundsMenu.h"

namespace {

using shell_test::press;

// One switch of the page: its button and check mark, and where it acts.
struct Switch {
    const char* name;
    std::function<InteractiveSpritePtr(const OptionsScreen&)> button;
    std::function<InteractiveSpritePtr(const OptionsScreen&)> check;
    // Writes the record without going through the page, to choose the state a test starts from.
    std::function<void(bool)> setStored;
    std::function<bool()> stored;
    // Tells whether the running game follows the switch, as opposed to what the record says.
    std::function<bool()> effect;
};

double volumeOf(const std::string& group) { return platform::SoundLibrary::shared().groupVolume(group); }

// Built on the first call and then shared. The entries hold no page or menu: buttons are looked up
// on the screen passed in, and effects are read when called.
const std::vector<Switch>& switches() {
    static const std::vector<Switch> all{
        {"music", [](const OptionsScreen& s) { return s.musicButton; },
         [](const OptionsScreen& s) { return s.musicButton_check; }, Save::setMusicOn, Save::isMusicEnabled,
         [] { return volumeOf(Configuration::musicGroup) == 1; }},
        {"sounds", [](const OptionsScreen& s) { return s.soundsButton; },
         [](const OptionsScreen& s) { return s.soundsButton_check; }, Save::setSoundsOn, Save::areSoundsEnabled,
         [] { return volumeOf(Configuration::soundGroup) == 1; }},
        {"animation", [](const OptionsScreen& s) { return s.animationButton; },
         [](const OptionsScreen& s) { return s.animationButton_check; }, Save::setAnimationOn,
         Save::isAnimationEnabled, [] { return Configuration::expensiveAnimation; }},
    };
    return all;
}

// Setup and teardown both set the volumes to 1, because the sound library is shared and a test
// that ends muted would silence the next.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Save::resetForTests();
        menu_ = std::make_shared<Menu>();
        platform::SoundLibrary::shared().setGroupVolume(Configuration::musicGroup, 1);
        platform::SoundLibrary::shared().setGroupVolume(Configuration::soundGroup, 1);
    }
    void TearDown() override {
        // A passing switch test leaves global settings changed, so they are put back here even
        // when a test fails.
        Configuration::expensiveAnimation = false;
        platform::SoundLibrary::shared().setGroupVolume(Configuration::musicGroup, 1);
        platform::SoundLibrary::shared().setGroupVolume(Configuration::soundGroup, 1);
    }

    // The page is put on the menu layer because back is expected to take it off there.
    std::shared_ptr<Options> openOptions() {
        auto options = std::make_shared<Options>(menu_);
        menu_->viewMenu()->addChild(options->view());
        return options;
    }

    // The reference points into the page's view, so the caller has to keep the options alive while
    // using it. The static cast is unchecked.
    const OptionsScreen& screenOf(const Options& options) const {
        return static_cast<const OptionsScreen&>(*options.view());
    }

    int clicks() {
        int count = 0;
        // A match adds 1 and any other sound 0.
        for (const auto& sound : platform_.audio().played) count += sound.name == SoundsMenu::BUTTON_CLICK;
        return count;
    }

    // Built before the menu and destroyed after it, as members go in reverse order.
    platform::headless::HeadlessPlatform platform_;
    std::shared_ptr<Menu> menu_;
};

TEST_F(OptionsTest, EverySwitchFromEitherStartStateTogglesRecordCheckAndEffect) {
    for (const Switch& s : switches()) {
        // Both start states are needed: a button that always switched on would pass when starting
        // from off.
        for (const bool startOn : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (startOn ? " from on" : " from off"));
            // Set before the page opens, because the check mark is expected to show the stored
            // value from the start.
            s.setStored(startOn);
            auto options = openOptions();
            const auto& screen = screenOf(*options);
            EXPECT_EQ(s.check(screen)->enabled(), startOn);

            press(s.button(screen));
            EXPECT_EQ(s.stored(), !startOn);
            EXPECT_EQ(s.check(screen)->enabled(), !startOn);
            EXPECT_EQ(s.effect(), !startOn);

            // A restart reads the record back.
            Save::resetForTests();
            // After the reset, the load has to bring back what the press saved.
            Save::load();
            EXPECT_EQ(s.stored(), !startOn);
            // A second page is opened on the same layer, built from the loaded record. The
            // temporary lives until the end of this statement, long enough for the check to be
            // read.
            EXPECT_EQ(s.check(screenOf(*openOptions()))->enabled(), !startOn);
        }
    }
}

TEST_F(OptionsTest, SwitchingSoundsOffStillClicksAndSwitchingThemOnDoesNot) {
    platform::SoundLibrary::shared().registerSound(SoundsMenu::BUTTON_CLICK, {0});
    auto options = openOptions();
    const auto& screen = screenOf(*options);
    press(screen.soundsButton);
    // The click plays before the action mutes the group, so switching off is still heard.
    EXPECT_EQ(clicks(), 1);
    press(screen.soundsButton);
    // On this press the group is still muted when the click is due, so the count stays at 1 even
    // though sounds are on afterwards.
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(Save::areSoundsEnabled());
}

TEST_F(OptionsTest, MusicSwitchOnlyChangesTheGroupVolume) {
    platform::SoundLibrary::shared().registerSound("Music_Background", {0});
    const int loop = platform::SoundLibrary::shared().play("Music_Background", Configuration::musicGroup, 0.5, -1);
    auto options = openOptions();
    press(screenOf(*options).musicButton);
    EXPECT_EQ(volumeOf(Configuration::musicGroup), 0);
    // The running channel keeps its entry while the group is at 0: the switch mutes the music and
    // does not end it.
    EXPECT_EQ(platform_.audio().channelVolumes.count(loop), 1u);
    press(screenOf(*options).musicButton);
    EXPECT_EQ(volumeOf(Configuration::musicGroup), 1);
    EXPECT_EQ(platform_.audio().channelVolumes.count(loop), 1u);
}

TEST_F(OptionsTest, BackTakesTheOptionsOffTheMenuLayer) {
    auto options = openOptions();
    press(screenOf(*options).backButton);
    EXPECT_EQ(options->view()->parent(), nullptr);
}

TEST_F(OptionsTest, HowToPlayOpensHelpOverTheOptionsAndLeavesTheChecks) {
    // Starts with a mark that is on, since opening help could not visibly clear one that is off.
    Save::setAnimationOn(true);
    auto options = openOptions();
    press(screenOf(*options).howToPlayButton);
    const auto& layer = *menu_->viewMenu();
    EXPECT_EQ(layer.getChildAt(layer.numChildren() - 1)->name(), "HelpScreen");
    // Help is added on top, and the options stay directly beneath it instead of being replaced.
    EXPECT_EQ(layer.getChildAt(layer.numChildren() - 2), options->view());
    EXPECT_TRUE(screenOf(*options).animationButton_check->enabled());
}

TEST_F(OptionsTest, MoreGamesOpensTheDevelopersPage) {
    auto options = openOptions();
    press(screenOf(*options).moreGamesButton);
    ASSERT_EQ(platform_.host().openedLinks.size(), 1u);
    // Only this word is required, so the rest of the link may change.
    EXPECT_NE(platform_.host().openedLinks[0].find("developer"), std::string::npos);
}

}  // namespace
