#pragma once

#include <string>

// The game's sound assets: one file per sound name in "Sounds/" of the data
// directory (".wav", ".mp3" or ".ogg"), laid out by the build.
class SoundAssets {
public:
    // Registers the named sound with the sound library; a missing or
    // unreadable file is traced and registers nothing.
    static void registerSound(const std::string& name);
};
