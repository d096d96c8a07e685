#pragma once

#include <memory>

#include "content/layouts/GameHintsButtonView.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class Stage;
}

// The hint button of the in-game overlay: it shows the player's hint
// credits and, on a press, pays for and opens the walkthrough panel of its
// level, or the no-hints panel when the level's walkthrough may not be shown.
// It scales itself by the interface scale when it first reaches the stage
// and follows every credit granted from then on; leaving the stage, it takes
// the panel it opened along.
class GameHintsButton : public platform::Sprite {
public:
    static constexpr double BACKGROUND_WIDTH = 130;

    GameHintsButton();
    ~GameHintsButton() override;

    // The hint level whose walkthrough a press opens (1 to 15, 16 for the
    // secret level); the panel turns back to its first page.
    void setLevel(int level);
    int level() const { return _level; }
    const std::shared_ptr<GameHintsButtonView>& view() const { return _view; }

private:
    void init();
    void update();
    void showGameHints();

    int _level = 0;
    bool _initialised = false;
    bool _openedThePanel = false;
    std::shared_ptr<GameHintsButtonView> _view;
    std::weak_ptr<platform::Stage> _stage;
    platform::EventListener _onFreeHints;
};
