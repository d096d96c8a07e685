/*
 * Plays encoded sounds through SDL_mixer. open() prepares the device; play() gets the decoded
 * chunk, picks a free mixer channel and writes a new id into that channel's slot. The other calls
 * search the slots to turn an id back into a mixer channel, and do nothing or answer false when
 * the id has been replaced.
 */
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include <dlfcn.h>

#include <SDL2/SDL.h>

#include "platform/Trace.h"

namespace platform::sdl {

namespace {

constexpr int MIXER_CHANNELS = 32;

// Out-of-range volumes are clamped; 0.5 becomes 64 of the mixer's 128.
int mixerVolume(double volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)); }

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA prints its own complaints to stderr; the
// outcome is traced instead. SDL loads the same library later and so
// shares the handler.
void quietAlsa() {
    // The handle is not closed, so the library stays loaded with the handler set.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&ignoreAlsaMessage);
}

}  // namespace

std::shared_ptr<SdlAudio> SdlAudio::open() {
    // Must come before the audio subsystem starts, as opening devices is what makes ALSA print.
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        trace("No sound: audio device unavailable");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        trace("No sound: audio device unavailable");
        // Shutting the audio subsystem down here can block start-up for
        // about 100 ms while the driver lets go; SDL_Quit does it at exit.
        Mix_Quit();
        return nullptr;
    }
    // The constructor is private, so make_shared cannot be used.
    return std::shared_ptr<SdlAudio>(new SdlAudio());
}

// One slot for each channel the mixer really allocated; 0 means no sound yet, as ids start at 1.
SdlAudio::SdlAudio() : idOnMixer_(static_cast<size_t>(Mix_AllocateChannels(MIXER_CHANNELS)), 0) {}

SdlAudio::~SdlAudio() {
    // Channels read from the chunks while they play, so they stop before the chunks are freed, and
    // the mixer closes last.
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : decoded_) {
        if (entry.chunk) Mix_FreeChunk(entry.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::decoded(const std::string& name, const std::shared_ptr<const std::vector<uint8_t>>& encoded) {
    auto found = decoded_.find(encoded.get());
    // A failed decode is stored as a null chunk, so a broken sound is tried and traced only once.
    if (found != decoded_.end()) return found->second.chunk;
    SDL_RWops* stream = SDL_RWFromConstMem(encoded->data(), static_cast<int>(encoded->size()));
    // The 1 makes the mixer close the stream, also when loading fails.
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) trace("Sound cannot be decoded:", name);
    decoded_[encoded.get()] = {encoded, chunk};
    return chunk;
}

int SdlAudio::play(const std::string& name, const std::shared_ptr<const std::vector<uint8_t>>& encoded, double volume,
                   int loops) {
    if (!encoded || encoded->empty()) return 0;
    Mix_Chunk* chunk = decoded(name, encoded);
    if (!chunk) return 0;
    // With every channel busy the answer is -1, and the new sound is dropped rather than cutting
    // off another.
    int mixer = Mix_GroupAvailable(-1);
    if (mixer < 0 || mixer >= static_cast<int>(idOnMixer_.size())) return 0;
    // A mixer channel keeps the volume of its last sound, so it is set before each play.
    Mix_Volume(mixer, mixerVolume(volume));
    if (Mix_PlayChannel(mixer, chunk, loops) < 0) return 0;
    idOnMixer_[static_cast<size_t>(mixer)] = nextId_;
    return nextId_++;
}

int SdlAudio::mixerChannel(int channel) const {
    // Unused slots hold 0, so an id of 0, which play() returns on failure, would otherwise match
    // one of them.
    if (channel <= 0) return -1;
    auto found = std::find(idOnMixer_.begin(), idOnMixer_.end(), channel);
    return found == idOnMixer_.end() ? -1 : static_cast<int>(found - idOnMixer_.begin());
}

void SdlAudio::setVolume(int channel, double volume) {
    int mixer = mixerChannel(channel);
    if (mixer >= 0) Mix_Volume(mixer, mixerVolume(volume));
}

void SdlAudio::stop(int channel) {
    int mixer = mixerChannel(channel);
    if (mixer >= 0) Mix_HaltChannel(mixer);
}

bool SdlAudio::playing(int channel) const {
    int mixer = mixerChannel(channel);
    // A finished sound's id stays in its slot until the channel is reused, so the mixer has to be
    // asked as well.
    return mixer >= 0 && Mix_Playing(mixer) != 0;
}

}  // namespace platform::sdl
