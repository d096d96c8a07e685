/*
 * Wires the three buttons of the dialog to closures from closeThen, which take the dialog down
 * before running the caller's action.
 */
#include "view/LoadSave.h"

#include <utility>

#include "content/layouts/LoadSaveScreen.h"
#include "view/IMenuRoot.h"
#include "util/Utility.h"
#include "view/FeedbackBubble.h"

LoadSave::LoadSave(std::shared_ptr<IMenuRoot> menu, std::function<void()> onLoad, std::function<void()> onReset)
    : ViewManager(std::move(menu)), _onLoad(std::move(onLoad)), _onReset(std::move(onReset)) {
    // The parameter has been moved from, so the root is fetched through the base class; it may be
    // null.
    const auto root = this->menu();
    _screen = std::make_shared<LoadSaveScreen>(root ? root->menuPackage() : nullptr);
    // Back has an empty action, which Utility::execute skips.
    registerButton(_screen->backButton, closeThen({}));
    registerButton(_screen->loadButton, closeThen(_onLoad));
    registerButton(_screen->resetButton, closeThen(_onReset));
    FeedbackBubble::addTo(*_screen, FEEDBACK);
    setView(_screen);
}

std::function<void()> LoadSave::closeThen(std::function<void()> action) {
    // Closing may drop the last hold on this dialog, so the action is a copy of its own.
    return [this, action = std::move(action)] {
        removeMyView();
        Utility::execute(action);
    };
}
