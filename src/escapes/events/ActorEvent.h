#pragma once

#include <string>
#include <utility>

#include "platform/events/Event.h"

// A tap on the guide's bubble that completed a waiting line.
class ActorEvent : public platform::Event {
public:
    static constexpr const char* ACTOR_CLICKED = "actorClicked";

    explicit ActorEvent(std::string type) : Event(std::move(type), false) {}
};
