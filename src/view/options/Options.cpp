/*
 * Builds the shared options page and binds its buttons. A toggle flips its switch in the save
 * record, redraws the check marks from that record and then applies the new value to the sound
 * library or to Configuration. Because the marks and the applied values are both read back from
 * Save, this class keeps no copy that could drift from it.
 */
#include "view/options/Options.h"

#include "content/layouts/OptionsScreen.h"
#include "core/Configuration.h"
#include "view/IMenuRoot.h"
#include "platform/SoundLibrary.h"
#include "save/Save.h"
#include "services/AdManager.h"
#include "view/Help.h"

namespace {

double groupVolume(bool on) { return on ? 1 : 0; }

}  // namespace

Options::Options(std::shared_ptr<IMenuRoot> menu) : ViewManager(menu) {
    // Set before any button is bound, since the bindings here and the derived constructors reach
    // the buttons through _screen.
    _screen = std::make_shared<OptionsScreen>(menu->menuPackage());
    setView(_screen);
    registerButton(_screen->backButton, [this] { removeMyView(); });
    registerButton(_screen->moreGamesButton, [] { AdManager::showMoreGames(); });
    registerButton(_screen->howToPlayButton, [this] { addNewViewMenu(std::make_shared<Help>(this->menu())->view()); });
    registerButton(_screen->soundsButton, [this] { toggleSounds(); });
    registerButton(_screen->musicButton, [this] { toggleMusic(); });
    registerButton(_screen->animationButton, [this] { toggleAnimation(); });
    // Shows the saved switches at once; without it the marks would keep the layout's own state
    // until the first toggle.
    syncChecks();
}

void Options::toggleSounds() {
    Save::setSoundsOn(!Save::areSoundsEnabled());
    syncChecks();
    platform::SoundLibrary::shared().setGroupVolume(Configuration::soundGroup, groupVolume(Save::areSoundsEnabled()));
}

void Options::toggleMusic() {
    Save::setMusicOn(!Save::isMusicEnabled());
    syncChecks();
    platform::SoundLibrary::shared().setGroupVolume(Configuration::musicGroup, groupVolume(Save::isMusicEnabled()));
}

void Options::toggleAnimation() {
    Save::setAnimationOn(!Save::isAnimationEnabled());
    syncChecks();
    Configuration::expensiveAnimation = Save::isAnimationEnabled();
}

void Options::syncChecks() {
    _screen->musicButton_check->changeEnabledState(Save::isMusicEnabled(), false);
    _screen->soundsButton_check->changeEnabledState(Save::areSoundsEnabled(), false);
    _screen->animationButton_check->changeEnabledState(Save::isAnimationEnabled(), false);
}
