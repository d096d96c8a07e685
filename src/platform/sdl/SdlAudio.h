#pragma once

#include <map>
#include <memory>
#include <vector>

#include <SDL2/SDL_mixer.h>

#include "platform/SoundLibrary.h"

namespace platform::sdl {

// Sound through SDL_mixer: encoded data is decoded once per data buffer;
// every play takes a free mixer channel under a fresh channel id, so a
// stale id never reaches a sound that later took the same mixer channel.
class SdlAudio : public AudioOutput {
public:
    // Opens the audio device; nullptr (traced) when there is none.
    static std::shared_ptr<SdlAudio> open();
    ~SdlAudio() override;

    int play(const std::string& name, const std::shared_ptr<const std::vector<uint8_t>>& encoded, double volume,
             int loops) override;
    void setVolume(int channel, double volume) override;
    void stop(int channel) override;
    bool playing(int channel) const override;

private:
    SdlAudio();
    Mix_Chunk* decoded(const std::string& name, const std::shared_ptr<const std::vector<uint8_t>>& encoded);
    // The mixer channel that plays the id, or -1.
    int mixerChannel(int channel) const;

    struct Decoded {
        std::shared_ptr<const std::vector<uint8_t>> data;  // keeps the key's address from being reused
        Mix_Chunk* chunk;
    };
    std::map<const std::vector<uint8_t>*, Decoded> decoded_;
    std::vector<int> idOnMixer_;
    int nextId_ = 1;
};

}  // namespace platform::sdl
