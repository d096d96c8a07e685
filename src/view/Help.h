#pragma once

#include <memory>

#include "view/ViewManager.h"

class HelpScreen;

// The how-to-play page over the options: the explanation, Back and More Games.
class Help : public ViewManager {
public:
    explicit Help(std::shared_ptr<IMenuRoot> menu);

    const std::shared_ptr<HelpScreen>& screen() const { return _screen; }

private:
    std::shared_ptr<HelpScreen> _screen;
};
