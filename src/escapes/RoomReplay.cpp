// Replay playback of Room and the retraction of ignored taps.

#include "escapes/Actor.h"
#include "escapes/RoomCore.h"
#include "escapes/SceneStack.h"
#include "platform/Timers.h"
#include "platform/Trace.h"
#include "platform/events/TouchEvent.h"
#include "util/Transition.h"

// Feeds a recorded byte stream back into the room, and takes a refused tap out of the room's own
// stream. After two header bytes the stream holds inputs of one or two bytes. At speed zero or
// below, loadFromReplay runs them in one loop that stops at the first failure; above zero,
// scheduleReplay cuts them up and gives each a timer. Both ways go through replayInputSilently,
// which mutes sounds around replayInput, and that one picks the back button, the actor or a scene
// object.
void RoomCore::loadFromReplay(const ByteArray& replay, int speed) {
    if (wasDisposed()) return;
    // A copy: the inputs write the room's own stream, which may be the one given.
    const std::vector<uint8_t> bytes = replay.bytes();
    if (bytes.empty() || bytes[0] != static_cast<uint8_t>(_version)) {
        platform::trace("Room version doesn't match the save version. Aborting loading.");
        return;
    }
    if (bytes.size() < 2 || bytes[1] != REPLAY_SYSTEM_VERSION) {
        platform::trace("Replay has a different format version than this system supports. Aborting loading.");
        return;
    }
    // Up to two bytes, the length of the header checked above, the room counts as unplayed; beyond
    // that, replayed inputs would mix with recorded ones.
    if (_replay.length() > 2) {
        platform::trace("This room has already some content in it. Replay can't be done.");
        return;
    }
    const bool transitionsWereEnabled = Transition::enabled;
    Transition::enabled = false;
    size_t position = 2;
    if (speed > 0) {
        scheduleReplay(bytes, speed);
    } else {
        while (position < bytes.size() && !wasDisposed()) {
            if (!replayInputSilently(bytes, position)) {
                platform::trace("Replay click has failed");
                break;
            }
        }
    }
    Transition::enabled = transitionsWereEnabled;
    syncBackButtonVisibility();
}

void RoomCore::scheduleReplay(const std::vector<uint8_t>& bytes, int speed) {
    // Read whole first: a failing input no longer stops the ones after it.
    std::vector<std::vector<uint8_t>> inputs;
    for (size_t position = 2; position < bytes.size();) {
        const size_t start = position;
        const uint8_t code = bytes[position++];
        // Codes from the offset up carry an index byte. With bytes {v, f, T, 5, B}, where T is
        // such a code and B lies below the offset, the inputs are {T, 5} and {B}; a T at the very
        // end is dropped.
        if (code >= REPLAY_SPECIAL_CODE_OFFSET && position++ >= bytes.size()) break;
        inputs.emplace_back(bytes.begin() + static_cast<long>(start), bytes.begin() + static_cast<long>(position));
    }
    std::weak_ptr<platform::DisplayObject> weakRoom = weak_from_this();
    for (size_t n = 1; n <= inputs.size(); ++n) {
        // Delays grow with the position: a speed of 100 gives 100, 200, 300. The weak reference
        // lets the room go away before its timers fire.
        platform::setTimeout(static_cast<double>(n) * speed, [weakRoom, input = inputs[n - 1]] {
            auto room = std::static_pointer_cast<RoomCore>(weakRoom.lock());
            if (!room || room->wasDisposed()) return;
            size_t position = 0;
            if (!room->replayInputSilently(input, position)) platform::trace("Replay click has failed");
            // Its gameplay messages did not move the back button.
            room->syncBackButtonVisibility();
        });
    }
}

bool RoomCore::replayInputSilently(const std::vector<uint8_t>& bytes, size_t& position) {
    const bool soundsWereDisabled = _soundsDisabled;
    _soundsDisabled = true;
    const bool replayed = replayInput(bytes, position);
    _soundsDisabled = soundsWereDisabled;
    return replayed;
}

bool RoomCore::replayInput(const std::vector<uint8_t>& bytes, size_t& position) {
    const uint8_t code = bytes[position++];
    if (code == REPLAY_CODE_BACK_BUTTON) {
        // Only a stream that does not belong to this room could pop the main scene.
        if (_sceneStack->sceneRecordCount() < 2) return false;
        onBack();
        return true;
    }
    if (code == REPLAY_CODE_ACTOR) {
        if (!_actor) return false;
        _actor->simulateClick();
        return true;
    }
    if (position >= bytes.size()) return false;
    return replayTap(code, bytes[position++]);
}

bool RoomCore::replayTap(uint8_t code, uint8_t index) {
    // A code below the offset wraps to a huge size_t here, so the range check that follows refuses
    // it too.
    const size_t document = code - REPLAY_SPECIAL_CODE_OFFSET;
    if (document >= _scenes.size()) return false;
    const std::vector<InteractiveSpritePtr>& objects = _scenes[document]->allObjects;
    if (index >= objects.size() || !objects[index]) return false;
    const InteractiveSpritePtr target = objects[index];
    platform::TouchEvent tap(platform::TouchEvent::TOUCH_DOWN, target->localToGlobal({0, 0}));
    // The result says that the event was sent, not that the tap had an effect.
    target->dispatchEvent(tap);
    return true;
}

void RoomCore::retractLastTap() {
    if (_tapsInProgress.empty()) return;
    TapInProgress& tap = _tapsInProgress.back();
    // Set before the early return, so a tap that has recorded nothing yet is marked as well.
    tap.refused = true;
    if (tap.records.empty()) return;
    std::vector<uint8_t>& bytes = _replay.bytes();
    // Last first: the earlier records keep their places.
    for (auto at = tap.records.rbegin(); at != tap.records.rend(); ++at) {
        // Records are offsets of two-byte entries. With records 4 and 8 in ten bytes, bytes 8 and
        // 9 go first, then 4 and 5; an entry that does not fit in the stream is skipped.
        if (*at + 2 > bytes.size()) continue;
        bytes.erase(bytes.begin() + static_cast<long>(*at), bytes.begin() + static_cast<long>(*at) + 2);
    }
    tap.records.clear();
    dispatchEvent(ROOM_CHANGED);
}
