#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"

// Per-frame work that belongs to display objects (pulses, watches). Each
// object has at most one task, so setting it again replaces it instead of
// adding another; a task runs on every frame of the application's stage
// until its object is gone or the list itself is destroyed. The objects
// are held weakly.
class FrameTasks {
public:
    using Task = std::function<void(platform::DisplayObject& object, double nowMs)>;

    FrameTasks() = default;
    ~FrameTasks();
    FrameTasks(const FrameTasks&) = delete;
    FrameTasks& operator=(const FrameTasks&) = delete;

    // Gives the object its task, replacing the one it had. Without a
    // running application the task is kept but nothing runs.
    void set(const platform::DisplayObjectPtr& object, Task task);
    // The tasks whose objects still exist.
    int size() const;

private:
    struct Entry {
        std::weak_ptr<platform::DisplayObject> object;
        Task task;
    };

    void listen();
    void stopListening();
    void onEnterFrame();

    std::map<const platform::DisplayObject*, Entry> _tasks;
    std::weak_ptr<platform::Stage> _stage;
    platform::EventListener _enterFrameListener;
};
