#pragma once

#include <functional>
#include <memory>

#include "view/ViewManager.h"

class LoadSaveScreen;
class IMenuRoot;

// The resume dialog of a level with a stored replay: Load resumes it,
// Reset starts the level afresh, Back only closes the dialog. Every button
// first takes the dialog off the menu layer.
class LoadSave : public ViewManager {
public:
    static constexpr const char* FEEDBACK = "feeedbackLoadSave";

    // onLoad and onReset may be empty.
    LoadSave(std::shared_ptr<IMenuRoot> menu, std::function<void()> onLoad, std::function<void()> onReset);

    const std::shared_ptr<LoadSaveScreen>& screen() const { return _screen; }

private:
    // Closes the dialog, then runs action.
    std::function<void()> closeThen(std::function<void()> action);

    std::shared_ptr<LoadSaveScreen> _screen;
    std::function<void()> _onLoad;
    std::function<void()> _onReset;
};
