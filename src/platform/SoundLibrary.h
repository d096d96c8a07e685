#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioOutput;

// Named sounds played in named groups. What is heard is
// volume x group master volume x global volume, and nothing while the
// group or the whole library is muted. Works on the main thread.
class SoundLibrary {
public:
    static SoundLibrary& shared();

    // Registers encoded sound data (WAV, OGG or MP3) under a name. Registering
    // a name again replaces its data; sounds already playing go on.
    void registerSound(const std::string& name, std::vector<uint8_t> encoded);
    bool hasSound(const std::string& name) const;

    // Plays a registered sound in a group; loops -1 repeats forever. An
    // unknown name is traced and plays nothing. Answers a channel id (0 for
    // nothing played).
    int play(const std::string& name, const std::string& group, double volume = 1, int loops = 0);
    void stopChannel(int channel);
    void stopAll();

    // A group that was never set has master volume 1 and is not muted.
    double groupVolume(const std::string& group) const;
    void setGroupVolume(const std::string& group, double volume);
    bool groupMuted(const std::string& group) const;
    void setGroupMuted(const std::string& group, bool muted);

    // The library's own mute over all groups.
    bool muted() const { return muted_; }
    void setMuted(bool muted);

    // The global volume over all output of the application (0 to 1).
    double globalVolume() const { return globalVolume_; }
    void setGlobalVolume(double volume);

    // The backend installs its output; until then nothing is heard.
    void setOutput(std::shared_ptr<AudioOutput> output);
    // Forgets every sound, group and channel (between tests).
    void reset();

private:
    struct Group {
        double volume = 1;
        bool muted = false;
    };
    struct Channel {
        std::string group;
        double volume;
    };
    double effectiveVolume(const Channel& channel) const;
    void refreshVolumes();
    // Drops the channels the output no longer plays.
    void forgetFinishedChannels();

    std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> sounds_;
    std::map<std::string, Group> groups_;
    std::map<int, Channel> channels_;
    bool muted_ = false;
    double globalVolume_ = 1;
    std::shared_ptr<AudioOutput> output_;
};

// What a backend does with sound: decode, play, change volume, stop.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts playing; answers a channel id > 0, or 0 when it cannot.
    virtual int play(const std::string& name, const std::shared_ptr<const std::vector<uint8_t>>& encoded,
                     double volume, int loops) = 0;
    virtual void setVolume(int channel, double volume) = 0;
    virtual void stop(int channel) = 0;
    // Whether the channel still plays (a finished one-shot does not).
    virtual bool playing(int channel) const = 0;
};

}  // namespace platform
