#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// The application clock in milliseconds since start. On the headless
// backend it is virtual and moves only when a test advances it.
double getTimer();

// A one-shot or repeating timer on the main loop. It stops when destroyed,
// so a timer held by an object never fires after that object is gone.
// Ticks run from the frame loop, at the first frame at or after their time;
// a long frame fires a repeating timer once, not in a burst.
class Timer {
public:
    // repeatCount 0 repeats until stopped.
    Timer(double delayMs, int repeatCount = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::function<void()> onTick;      // every tick
    std::function<void()> onComplete;  // after the last tick of a counted timer

    void start();  // from now; a running timer keeps its schedule
    void stop();
    void reset();  // stop and set the count back to 0
    bool running() const { return id_ != 0; }
    int currentCount() const { return count_; }
    double delay() const { return delayMs_; }
    void setDelay(double delayMs) { delayMs_ = delayMs; }

private:
    void schedule();
    void fire();
    double delayMs_;
    int repeatCount_;
    int count_ = 0;
    uint64_t id_ = 0;
    double due_ = 0;
    // Lets a tick notice that its callback destroyed the timer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A handle of a one-shot call; cancel() before it ran prevents it.
// Destroying the handle does not cancel the call.
class TimeoutHandle {
public:
    TimeoutHandle() = default;
    explicit TimeoutHandle(uint64_t id) : id_(id) {}
    void cancel();
    bool pending() const;

private:
    uint64_t id_ = 0;
};

// Calls fn once after delayMs on the main loop.
TimeoutHandle setTimeout(double delayMs, std::function<void()> fn);
// Calls fn on the next turn of the main loop (before the next frame's tweens).
TimeoutHandle callLater(std::function<void()> fn);

}  // namespace platform
