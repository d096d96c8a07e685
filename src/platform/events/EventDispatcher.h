#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace platform {

// A callable with an identity: copies of one EventListener are the same
// listener, so it can be added once and removed later. Keep the listener
// (usually as a member) to remove it.
class EventListener {
public:
    EventListener() = default;
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Event&>>>
    EventListener(F function) : function_(std::make_shared<std::function<void(Event&)>>(std::move(function))) {}

    void operator()(Event& event) const { (*function_)(event); }
    explicit operator bool() const { return function_ != nullptr; }
    bool operator==(const EventListener& other) const { return function_ == other.function_; }

private:
    std::shared_ptr<std::function<void(Event&)>> function_;
};

// Dispatches events by type string to its listeners.
// - Listeners run synchronously, higher priority first, then in the order
//   they were added. Adding a listener that is already there is ignored.
// - The listener list is taken when a dispatch starts: a listener added
//   during a dispatch runs from the next one; a listener removed during a
//   dispatch does not run any more, not even in the running one.
// - Display objects bubble bubbling events up their parent chain.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    void addEventListener(const std::string& type, const EventListener& listener, int priority = 0);
    void removeEventListener(const std::string& type, const EventListener& listener);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

    // Dispatches the event at this object (and, for bubbling events of
    // display objects, at its ancestors). Answers false when a listener
    // called preventDefault().
    virtual bool dispatchEvent(Event& event);
    // Convenience: dispatches a plain Event of the type.
    bool dispatchEvent(const std::string& type, bool bubbles = false);

protected:
    // Runs this object's listeners for the event, with currentTarget set to this.
    void runListeners(Event& event);
    static void setTarget(Event& event, EventDispatcher* target) { event.target_ = target; }

private:
    struct Registration {
        EventListener listener;
        int priority;
        std::shared_ptr<bool> removed;
    };
    using Registrations = std::vector<Registration>;
    // A running dispatch holds the list it started with; changes copy the
    // list when a dispatch holds it, so taking the snapshot costs nothing.
    Registrations& mutableRegistrations(const std::string& type);

    std::map<std::string, std::shared_ptr<Registrations>, std::less<>> listeners_;
};

}  // namespace platform
