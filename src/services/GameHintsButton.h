#pragma once

#include "platform/display/Sprite.h"

// The hint button of the in-game overlay. Without the hint service it shows
// nothing and a press opens nothing; it only takes the interface scale when
// it reaches the stage, so that the overlay can place it.
class GameHintsButton : public platform::Sprite {
public:
    GameHintsButton();

    // The hint level whose walkthrough a press opens (1 to 15, 16 for the secret level).
    void setLevel(int level) { level_ = level; }
    int level() const { return level_; }

private:
    int level_ = 0;
};
