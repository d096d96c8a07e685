/*
 * Switches the badge between levels: one lookup maps a level value to a sprite of the view, or to
 * null when nothing is to be shown.
 */
#include "escapes/objects/LevelNumber.h"

namespace {
constexpr int FIRST_LEVEL = 1;
constexpr int LAST_LEVEL = 15;
}  // namespace

LevelNumber::LevelNumber() : view_(std::make_shared<LevelNumberView>()) {}

void LevelNumber::setLevel(int value) {
    if (auto shown = spriteFor(level_)) shown->setEnabled(false);
    level_ = value;
    if (auto shown = spriteFor(level_)) shown->setEnabled(true);
}

InteractiveSpritePtr LevelNumber::spriteFor(int value) const {
    if (value == LEVEL_SPECIAL) return view_->nSpecial;
    // Level 1 is element 0 and level 15 is element 14.
    if (value >= FIRST_LEVEL && value <= LAST_LEVEL) return view_->nCollection[value - FIRST_LEVEL];
    return nullptr;
}
