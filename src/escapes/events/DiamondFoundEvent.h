#pragma once

#include <optional>

#include "platform/display/Geometry.h"
#include "platform/events/Event.h"

// A diamond counts as found in the room for the first time.
class DiamondFoundEvent : public platform::Event {
public:
    static constexpr const char* FOUND = "found";

    // location: where it was taken, in global coordinates; none without a sprite.
    explicit DiamondFoundEvent(int id, std::optional<platform::Point> location = std::nullopt)
        : Event(FOUND, false), id(id), location(location) {}

    const int id;
    const std::optional<platform::Point> location;
};
