#include "platform/Timers.h"

#include <utility>

#include "platform/Application.h"

namespace platform {

double getTimer() { return Application::shared().now(); }

Timer::Timer(double delayMs, int repeatCount) : delayMs_(delayMs), repeatCount_(repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::start() {
    if (running()) return;
    due_ = Application::shared().now() + delayMs_;
    schedule();
}

void Timer::stop() {
    if (id_ != 0 && Application::exists()) Application::shared().cancel(id_);
    id_ = 0;
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::schedule() {
    // The entry is cancelled when the timer goes, so it never outlives this.
    id_ = Application::shared().schedule(due_, [this] { fire(); });
}

void Timer::fire() {
    id_ = 0;
    ++count_;
    const bool last = repeatCount_ > 0 && count_ >= repeatCount_;
    if (!last) {
        // Keeps the cadence, except after a frame so long that the next tick
        // is due already: then one tick, and the next a full delay later.
        const double now = Application::shared().now();
        due_ += delayMs_;
        if (due_ <= now) due_ = now + delayMs_;
        schedule();
    }
    std::weak_ptr<bool> alive = alive_;
    if (onTick) {
        std::function<void()> tick = onTick;
        tick();
    }
    if (!last || alive.expired() || count_ < repeatCount_ || !onComplete) return;
    std::function<void()> complete = onComplete;
    complete();
}

void TimeoutHandle::cancel() {
    if (id_ != 0 && Application::exists()) Application::shared().cancel(id_);
}

bool TimeoutHandle::pending() const { return id_ != 0 && Application::exists() && Application::shared().isScheduled(id_); }

TimeoutHandle setTimeout(double delayMs, std::function<void()> fn) {
    Application& application = Application::shared();
    return TimeoutHandle(application.schedule(application.now() + delayMs, std::move(fn)));
}

TimeoutHandle callLater(std::function<void()> fn) { return setTimeout(0, std::move(fn)); }

}  // namespace platform
