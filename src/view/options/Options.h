#pragma once

#include <memory>

#include "view/ViewManager.h"

class IMenuRoot;
class OptionsScreen;

// The options page shared by the menu and in-game variants: Back, More
// Games, How to play and the three switches, which live in the save record.
class Options : public ViewManager {
public:
    explicit Options(std::shared_ptr<IMenuRoot> menu);

protected:
    const std::shared_ptr<OptionsScreen>& screen() const { return _screen; }

private:
    void toggleSounds();
    void toggleMusic();
    void toggleAnimation();
    void syncChecks();

    std::shared_ptr<OptionsScreen> _screen;
};
