#pragma once

#include <string>
#include <utility>

#include "export/objects/InteractiveSprite.h"
#include "platform/events/Event.h"

// A tap on an item of the inventory, raised before the selection changes.
class InventoryEvent : public platform::Event {
public:
    static constexpr const char* ITEM_CLICKED = "itemClicked";

    InventoryEvent(std::string type, InteractiveSpritePtr item)
        : Event(std::move(type), false), item(std::move(item)) {}

    const InteractiveSpritePtr item;
};
