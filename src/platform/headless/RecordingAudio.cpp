#include "platform/headless/HeadlessPlatform.h"

namespace platform::headless {

int RecordingAudio::play(const std::string& name, const std::shared_ptr<const std::vector<uint8_t>>&, double volume,
                         int loops) {
    const int channel = nextChannel_++;
    played.push_back(PlayedSound{name, volume, loops});
    channelVolumes[channel] = volume;
    if (onPlay) {
        // A copy: the listener may play more and so move the vector.
        PlayedSound sound = played.back();
        onPlay(sound);
    }
    return channel;
}

void RecordingAudio::setVolume(int channel, double volume) {
    auto found = channelVolumes.find(channel);
    if (found != channelVolumes.end()) found->second = volume;
}

void RecordingAudio::stop(int channel) { channelVolumes.erase(channel); }

// Nothing ever ends by itself here: a channel plays until it is stopped.
bool RecordingAudio::playing(int channel) const { return channelVolumes.count(channel) > 0; }

}  // namespace platform::headless
