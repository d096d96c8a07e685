#include "util/FrameTasks.h"

#include <utility>
#include <vector>

#include "platform/Application.h"

FrameTasks::~FrameTasks() { stopListening(); }

void FrameTasks::set(const platform::DisplayObjectPtr& object, Task task) {
    // An object that died leaves its address free for a new one: the new one's task replaces the stale entry.
    _tasks[object.get()] = Entry{object, std::move(task)};
    listen();
}

int FrameTasks::size() const {
    int alive = 0;
    for (const auto& [key, entry] : _tasks) alive += entry.object.expired() ? 0 : 1;
    return alive;
}

void FrameTasks::listen() {
    if (!_stage.expired() || !platform::Application::exists()) return;
    const auto& stage = platform::Application::shared().stage();
    _stage = stage;
    if (!_enterFrameListener) {
        _enterFrameListener = platform::EventListener([this](platform::Event&) { onEnterFrame(); });
    }
    stage->addEventListener(platform::Event::ENTER_FRAME, _enterFrameListener);
}

void FrameTasks::stopListening() {
    if (auto stage = _stage.lock()) stage->removeEventListener(platform::Event::ENTER_FRAME, _enterFrameListener);
    _stage.reset();
}

void FrameTasks::onEnterFrame() {
    const double now = platform::Application::shared().now();
    // A task may set tasks: run over the list as it was when the frame began.
    std::vector<std::pair<platform::DisplayObjectPtr, Task>> due;
    for (auto it = _tasks.begin(); it != _tasks.end();) {
        if (auto object = it->second.object.lock()) {
            due.emplace_back(std::move(object), it->second.task);
            ++it;
        } else {
            it = _tasks.erase(it);
        }
    }
    for (const auto& [object, task] : due) task(*object, now);
    if (_tasks.empty()) stopListening();
}
