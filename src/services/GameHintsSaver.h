#pragma once

// The hint-credit store as its callers see it. Without the hint service no
// credits are earned, so the day's maximum is never reached.
class GameHintsSaver {
public:
    // The single store, made on first use.
    static GameHintsSaver& instance();

    // Whether the credits earned today reached AdManager::max_get_hints.
    bool getMaxHints() const { return false; }
    // The reward callback of the video button; no video is ever watched here.
    void getFreeHintsByViewVideo() {}

private:
    GameHintsSaver() = default;
};
