#pragma once

#include <string>

namespace platform {

class EventDispatcher;

// A notification identified by its type string. Events are dispatched
// synchronously; target and currentTarget are valid only during dispatch.
class Event {
public:
    // Types the platform itself raises.
    static constexpr const char* ADDED = "added";  // on a child joining a container; bubbles
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";  // on the stage, once per frame
    static constexpr const char* RESIZE = "resize";           // on the stage
    static constexpr const char* ACTIVATE = "activate";       // on the application
    static constexpr const char* DEACTIVATE = "deactivate";   // on the application
    static constexpr const char* CHANGE = "change";
    static constexpr const char* COMPLETE = "complete";

    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }

    // The object the event was dispatched at, and the one whose listeners run now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    // Stops bubbling after the listeners of the current object have run.
    void stopPropagation() { propagationStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }

    // Consumes the event: for keys, the device does not act on it.
    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool propagationStopped_ = false;
    bool defaultPrevented_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace platform
