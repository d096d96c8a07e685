#pragma once

#include <string>

#include "platform/events/Event.h"

// A gameplay message: a dot-separated text announcing a state change of a
// running room. The room's sound tables match it part by part.
class GameplayEvent : public platform::Event {
public:
    static constexpr const char* GAMEPLAY_CHANGE = "gameplayChange";

    explicit GameplayEvent(std::string message) : Event(GAMEPLAY_CHANGE, false), message(std::move(message)) {}

    const std::string message;
};
