#include "platform/Application.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

Application* current = nullptr;
// Ids go on across applications, so a timer left over from an earlier one
// never cancels an entry of the next.
uint64_t firstFreeId = 1;

}  // namespace

Application::Application(int stageWidth, int stageHeight) {
    if (current) throw std::logic_error("an Application exists already");
    stage_ = std::make_shared<Stage>(stageWidth, stageHeight);
    nextId_ = firstFreeId;
    current = this;
}

Application::~Application() {
    // Pending work may own objects whose destructors cancel timers or tweens:
    // take it out of the members first and let it go while shared() still works.
    std::vector<Scheduled> scheduled = std::move(scheduled_);
    std::vector<std::function<void(double)>> hooks = std::move(frameHooks_);
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted = std::move(posted_);
    }
    scheduled.clear();
    hooks.clear();
    posted.clear();
    stage_.reset();
    firstFreeId = nextId_;
    current = nullptr;
}

Application& Application::shared() {
    if (!current) throw std::logic_error("no Application exists");
    return *current;
}

bool Application::exists() { return current != nullptr; }

void Application::runFrame(double nowMs) {
    now_ = nowMs;
    runPosted();
    runDue();
    // A hook may add hooks; those run from the next frame.
    for (size_t i = 0, count = frameHooks_.size(); i < count; ++i) {
        std::function<void(double)> hook = frameHooks_[i];
        hook(now_);
    }
    std::shared_ptr<Stage> stage = stage_;
    stage->dispatchEvent(Event::ENTER_FRAME);
}

void Application::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void Application::runPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        batch.swap(posted_);
    }
    for (std::function<void()>& fn : batch) fn();
}

void Application::runDue() {
    // Entries made while this runs wait for the next frame, so a zero-delay
    // call from a callback cannot keep the frame from ending.
    const uint64_t limit = nextOrder_;
    while (true) {
        auto next = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const Scheduled& entry) {
            return entry.due > now_ || entry.order < limit;
        });
        if (next == scheduled_.end() || next->due > now_) return;
        std::function<void()> fn = std::move(next->fn);
        scheduled_.erase(next);
        fn();
    }
}

void Application::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    dispatchEvent(active ? Event::ACTIVATE : Event::DEACTIVATE);
}

uint64_t Application::schedule(double dueMs, std::function<void()> fn) {
    const uint64_t id = nextId_++;
    Scheduled entry{id, dueMs, nextOrder_++, std::move(fn)};
    // Kept sorted by (due, order): the order in which entries run.
    auto position = std::upper_bound(scheduled_.begin(), scheduled_.end(), entry, [](const Scheduled& a, const Scheduled& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    scheduled_.insert(position, std::move(entry));
    return id;
}

void Application::cancel(uint64_t id) {
    auto found = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const Scheduled& entry) { return entry.id == id; });
    if (found != scheduled_.end()) scheduled_.erase(found);
}

bool Application::isScheduled(uint64_t id) const {
    return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const Scheduled& entry) { return entry.id == id; });
}

void Application::addFrameHook(std::function<void(double nowMs)> hook) { frameHooks_.push_back(std::move(hook)); }

void Application::quit(int status) {
    if (!quitStatus_) quitStatus_ = status;
}

}  // namespace platform
