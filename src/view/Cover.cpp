#include "view/Cover.h"

#include "content/layouts/CoverScreen.h"
#include "view/IMenuRoot.h"
#include "platform/Tween.h"
#include "services/AdManager.h"
#include "view/LevelSelect.h"
#include "view/options/MenuOptions.h"

bool Cover::_first = true;

Cover::Cover(std::shared_ptr<IMenuRoot> menu) : ViewManager(menu) {
    _screen = std::make_shared<CoverScreen>(menu ? menu->menuPackage() : nullptr);
    setView(_screen);
    registerButton(_screen->playButton, actionAddNewViewMenu<LevelSelect>());
    registerButton(_screen->moreGamesButton, AdManager::showMoreGames);
    registerButton(_screen->optionsButton, actionAddNewViewMenu<MenuOptions>());
    registerButton(_screen->outNowButton, AdManager::showMoreGames);
    _screen->moreGamesButton->changeEnabledState(true, false);
    _screen->outNowButton_icon->changeEnabledState(false, false);
    if (_first) {
        _first = false;
        fadeInWhenShown();
    }
}

void Cover::fadeInWhenShown() {
    // Once: a cover taken off and put back shows at once.
    auto faded = std::make_shared<bool>(false);
    std::weak_ptr<CoverScreen> weakScreen = _screen;
    _screen->addEventListener(platform::Event::ADDED_TO_STAGE, [weakScreen, faded](platform::Event& event) {
        auto screen = weakScreen.lock();
        if (*faded || !screen || event.target() != screen.get()) return;
        *faded = true;
        screen->setAlpha(0);
        platform::Tween::to(screen, FADE_IN_SECONDS, {{"alpha", 1}});
    });
}
