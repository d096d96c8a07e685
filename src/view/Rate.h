#pragma once

#include <memory>

#include "view/ViewManager.h"

class IMenuRoot;
class RateScreen;

// The game's own rating dialog: Rate opens the store's rating page, Skip
// only closes the dialog.
class Rate : public ViewManager {
public:
    static constexpr const char* FEEDBACK = "feedbackRate";

    explicit Rate(std::shared_ptr<IMenuRoot> menu);

    const std::shared_ptr<RateScreen>& screen() const { return _screen; }

private:
    std::shared_ptr<RateScreen> _screen;
};
