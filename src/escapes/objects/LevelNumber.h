#pragma once

#include <memory>

#include "escapes/objects/LevelNumberView.h"

// The badge that shows which level a room is: the plate, and the image of
// the level's number or the secret level's label, faded in when set.
class LevelNumber {
public:
    static constexpr int LEVEL_NONE = -2;
    static constexpr int LEVEL_SPECIAL = 666;

    LevelNumber();

    int level() const { return level_; }
    // Turns off what the old value shows, then on what the new one shows
    // (the same value fades out and in again); other values show no digits.
    void setLevel(int value);

    const std::shared_ptr<LevelNumberView>& view() const { return view_; }

private:
    InteractiveSpritePtr spriteFor(int value) const;

    int level_ = LEVEL_NONE;
    std::shared_ptr<LevelNumberView> view_;
};
