#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

// A debugging list of the room's latest gameplay messages, newest on top,
// green when a sound pattern matched and white when none did; each line has
// a button that copies its message to the clipboard.
class SoundLogs : public platform::Sprite {
public:
    static constexpr int SOUND_LINES = 14;

    SoundLogs();

    void add(const std::string& text, bool matched = false);
    // Puts the whole history on the clipboard, one message a line.
    void copySoundLog() const;

    // Every message added, oldest first.
    const std::vector<std::string>& history() const { return history_; }

private:
    void layOut();

    std::vector<platform::SpritePtr> lines_;  // newest first
    std::vector<std::string> history_;
};
