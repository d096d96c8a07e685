#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

// The running application: the stage, the clock, the scheduler of timers
// and deferred calls, and the application-wide events (ACTIVATE,
// DEACTIVATE, and KEY_DOWN for keys that the stage left unconsumed).
// Exactly one exists at a time; the backend creates it.
class Application : public EventDispatcher {
public:
    Application(int stageWidth, int stageHeight);
    ~Application() override;

    // The current application; throws std::logic_error when there is none.
    static Application& shared();
    static bool exists();

    const std::shared_ptr<Stage>& stage() const { return stage_; }
    double now() const { return now_; }

    // One turn of the main loop at the given clock value (which never goes
    // back): posted results from other threads, due timers and deferred
    // calls in time order, tweens, then ENTER_FRAME on the stage.
    void runFrame(double nowMs);

    // Thread-safe: runs fn on the main loop at the start of the next frame.
    // Worker threads hand their results to the game this way.
    void post(std::function<void()> fn);

    // Raises ACTIVATE or DEACTIVATE on the application.
    void setActive(bool active);
    bool active() const { return active_; }

    // Scheduler used by Timer, setTimeout and callLater.
    uint64_t schedule(double dueMs, std::function<void()> fn);
    void cancel(uint64_t id);
    bool isScheduled(uint64_t id) const;

    // Per-frame work of the platform itself (the tween engine registers here).
    void addFrameHook(std::function<void(double nowMs)> hook);

    // Asks the backend to end the main loop after this frame; the process
    // exits with that status. The first request holds.
    void quit(int status);
    std::optional<int> quitStatus() const { return quitStatus_; }

private:
    struct Scheduled {
        uint64_t id;
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    void runPosted();
    void runDue();

    std::shared_ptr<Stage> stage_;
    double now_ = 0;
    bool active_ = true;
    std::optional<int> quitStatus_;
    uint64_t nextId_ = 1;
    uint64_t nextOrder_ = 0;
    std::vector<Scheduled> scheduled_;
    std::vector<std::function<void(double)>> frameHooks_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace platform
