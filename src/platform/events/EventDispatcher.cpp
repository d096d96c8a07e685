/*
 * Stores listeners per event type in lists ordered by priority and runs them synchronously. A
 * dispatch holds a shared pointer to the list it started with, and changes made meanwhile go to a
 * copy. A removal must still reach the running dispatch, so each registration carries a shared
 * `removed` flag that all copies of the list see.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace platform {

// Gives the list for changing, creating it if missing. A use count above 1 means a running
// dispatch holds it, so a copy takes its place in the map and the dispatch's iteration stays
// valid.
EventDispatcher::Registrations& EventDispatcher::mutableRegistrations(const std::string& type) {
    std::shared_ptr<Registrations>& list = listeners_[type];
    if (!list) {
        list = std::make_shared<Registrations>();
    } else if (list.use_count() > 1) {
        list = std::make_shared<Registrations>(*list);
    }
    return *list;
}

void EventDispatcher::addEventListener(const std::string& type, const EventListener& listener, int priority) {
    if (!listener) return;
    auto found = listeners_.find(type);
    if (found != listeners_.end()) {
        // The duplicate check reads the current list first, so a repeated add neither copies the
        // list nor changes the listener's priority.
        const Registrations& current = *found->second;
        bool known = std::any_of(current.begin(), current.end(),
                                 [&](const Registration& r) { return r.listener == listener; });
        if (known) return;
    }
    Registrations& list = mutableRegistrations(type);
    // After every listener of the same or a higher priority.
    auto position = std::find_if(list.begin(), list.end(), [&](const Registration& r) { return r.priority < priority; });
    // With priorities 5, 0, 0 present, a new 3 goes in after the 5 and a new 0 at the end. The
    // fresh flag lets a listener be removed and added again during a dispatch without reviving its
    // old entry.
    list.insert(position, Registration{listener, priority, std::make_shared<bool>(false)});
}

void EventDispatcher::removeEventListener(const std::string& type, const EventListener& listener) {
    auto found = listeners_.find(type);
    if (found == listeners_.end()) return;
    const Registrations& current = *found->second;
    auto match = std::find_if(current.begin(), current.end(), [&](const Registration& r) { return r.listener == listener; });
    if (match == current.end()) return;
    *match->removed = true;
    // An index outlives the switch to a copied list; the iterator `match` would still point into
    // the old one.
    auto index = match - current.begin();
    Registrations& list = mutableRegistrations(type);
    list.erase(list.begin() + index);
    // Empty lists are dropped because `hasEventListener()` only checks that an entry exists.
    if (list.empty()) listeners_.erase(type);
}

void EventDispatcher::removeAllEventListeners() {
    for (const auto& entry : listeners_) {
        // Clearing the map does not stop a running dispatch, which holds its own list; the flags
        // do.
        for (const Registration& r : *entry.second) *r.removed = true;
    }
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const { return listeners_.count(type) > 0; }

bool EventDispatcher::dispatchEvent(Event& event) {
    setTarget(event, this);
    runListeners(event);
    return !event.isDefaultPrevented();
}

bool EventDispatcher::dispatchEvent(const std::string& type, bool bubbles) {
    Event event(type, bubbles);
    return dispatchEvent(event);
}

void EventDispatcher::runListeners(Event& event) {
    event.currentTarget_ = this;
    auto found = listeners_.find(event.type());
    if (found == listeners_.end()) return;
    // The snapshot stays valid even when a listener destroys this object.
    std::shared_ptr<const Registrations> snapshot = found->second;
    // From here on only the snapshot and the event are used, no member of this object.
    for (const Registration& r : *snapshot) {
        if (!*r.removed) r.listener(event);
    }
}

}  // namespace platform
