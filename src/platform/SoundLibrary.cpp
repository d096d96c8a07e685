/*
 * Maps sound names to shared encoded data and passes playback to the installed output, remembering
 * for each started channel its group and requested volume. Changing a volume or mute setting
 * recomputes what the live channels should sound like and pushes it to the output. Finished
 * channels are not reported back; they are dropped by polling the output before a play or a volume
 * refresh.
 */
#include "platform/SoundLibrary.h"

#include <iterator>

#include "platform/Trace.h"

namespace platform {

SoundLibrary& SoundLibrary::shared() {
    static SoundLibrary library;
    return library;
}

void SoundLibrary::registerSound(const std::string& name, std::vector<uint8_t> encoded) {
    // Playing channels hold their own reference to the old data.
    sounds_[name] = std::make_shared<const std::vector<uint8_t>>(std::move(encoded));
}

bool SoundLibrary::hasSound(const std::string& name) const {
    return sounds_.count(name) != 0;
}

int SoundLibrary::play(const std::string& name, const std::string& group, double volume, int loops) {
    auto sound = sounds_.find(name);
    if (sound == sounds_.end()) {
        trace("Sound not found:", name);
        return 0;
    }
    if (!output_) return 0;
    // Must come before the new channel is stored, as polling afterwards would also query the id
    // just handed out.
    forgetFinishedChannels();
    Channel channel{group, volume};
    int id = output_->play(name, sound->second, effectiveVolume(channel), loops);
    // The output may hand out the id of a channel that finished meanwhile.
    if (id > 0) channels_[id] = channel;
    return id > 0 ? id : 0;
}

// An id that is not in the map, such as 0 from a failed play, is ignored and does not reach the
// output.
void SoundLibrary::stopChannel(int channel) {
    auto found = channels_.find(channel);
    if (found == channels_.end()) return;
    channels_.erase(found);
    if (output_) output_->stop(channel);
}

void SoundLibrary::stopAll() {
    if (output_) {
        for (const auto& [id, channel] : channels_) output_->stop(id);
    }
    channels_.clear();
}

double SoundLibrary::groupVolume(const std::string& group) const {
    auto found = groups_.find(group);
    return found == groups_.end() ? 1 : found->second.volume;
}

void SoundLibrary::setGroupVolume(const std::string& group, double volume) {
    // Creates the group on first use with its defaults, so setting a volume leaves it unmuted.
    groups_[group].volume = volume;
    refreshVolumes();
}

bool SoundLibrary::groupMuted(const std::string& group) const {
    auto found = groups_.find(group);
    return found != groups_.end() && found->second.muted;
}

void SoundLibrary::setGroupMuted(const std::string& group, bool muted) {
    groups_[group].muted = muted;
    refreshVolumes();
}

void SoundLibrary::setMuted(bool muted) {
    muted_ = muted;
    refreshVolumes();
}

void SoundLibrary::setGlobalVolume(double volume) {
    globalVolume_ = volume;
    refreshVolumes();
}

void SoundLibrary::setOutput(std::shared_ptr<AudioOutput> output) {
    // Channel ids belong to the output that handed them out.
    channels_.clear();
    output_ = std::move(output);
}

void SoundLibrary::reset() {
    sounds_.clear();
    groups_.clear();
    channels_.clear();
    output_.reset();
    muted_ = false;
    globalVolume_ = 1;
}

double SoundLibrary::effectiveVolume(const Channel& channel) const {
    // Muting only sends volume 0: the channel plays on and keeps its requested volume, so unmuting
    // restores it. For example, 0.5 in a group at 0.4 with global volume 0.5 gives 0.1.
    if (muted_ || groupMuted(channel.group)) return 0;
    return channel.volume * groupVolume(channel.group) * globalVolume_;
}

void SoundLibrary::refreshVolumes() {
    if (!output_) return;
    forgetFinishedChannels();
    for (const auto& [id, channel] : channels_) output_->setVolume(id, effectiveVolume(channel));
}

// Needs an installed output; both callers check for one first.
void SoundLibrary::forgetFinishedChannels() {
    for (auto it = channels_.begin(); it != channels_.end();) {
        it = output_->playing(it->first) ? std::next(it) : channels_.erase(it);
    }
}

}  // namespace platform
