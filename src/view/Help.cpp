#include "view/Help.h"

#include "content/layouts/HelpScreen.h"
#include "view/IMenuRoot.h"
#include "services/AdManager.h"

Help::Help(std::shared_ptr<IMenuRoot> menu) : ViewManager(menu) {
    _screen = std::make_shared<HelpScreen>(menu ? menu->menuPackage() : nullptr);
    setView(_screen);
    registerButton(_screen->backButton, [this] { removeMyView(); });
    registerButton(_screen->walkthroughsButton, AdManager::showMoreGames);
}
