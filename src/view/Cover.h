#pragma once

#include <memory>

#include "view/ViewManager.h"

class CoverScreen;

// The title view the application opens with and returns to: Play opens the
// level select, Options the options, More Games the publisher's page. The
// first cover of the run fades in; every later one shows at once.
class Cover : public ViewManager {
public:
    static constexpr double FADE_IN_SECONDS = 0.5;

    explicit Cover(std::shared_ptr<IMenuRoot> menu);

    const std::shared_ptr<CoverScreen>& screen() const { return _screen; }

    // For tests: the next cover is the run's first again.
    static void resetForTests() { _first = true; }

private:
    void fadeInWhenShown();

    static bool _first;
    std::shared_ptr<CoverScreen> _screen;
};
