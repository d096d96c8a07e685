#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/objects/InteractiveSprite.h"

class RoomCore;

// A cyclic selection among sprites of which the selected one is shown (a
// memory card's faces). Its state is only the selected position, -1 for
// none; the members' shown state lives in the members and is changed through
// the room, which raises their show and hide messages. Steps raise
// "<name>.next", "<name>.previous" and "<name>.set" on the room.
class Series {
public:
    // The selected member's position, else the first visible member's, else
    // -1. No member's state is changed.
    Series(std::string name, std::vector<InteractiveSpritePtr> series, const InteractiveSpritePtr& selected = nullptr,
           bool repeat = true);

    void next(RoomCore& room);
    void previous(RoomCore& room);
    // Selects value (nothing when it is no member); raises ".set" also when
    // the selection stays.
    void setSelected(RoomCore& room, const InteractiveSpritePtr& value);
    // Selects by position (-1 to the last) without a message.
    void setIndex(RoomCore& room, int value);
    // Exchanges the two selections by position, without messages.
    void swap(RoomCore& room, Series& other);

    InteractiveSpritePtr selected() const;
    int index() const { return index_; }
    bool correct() const;
    const std::string& name() const { return name_; }

    // True for an empty list.
    static bool seriesCorrect(const std::vector<std::shared_ptr<Series>>& seriesCollection);

private:
    void mark(RoomCore& room, bool value);
    void step(RoomCore& room, int newIndex, const char* suffix);
    int positionOf(const InteractiveSpritePtr& sprite) const;
    void dispatchMessage(RoomCore& room, const std::string& message);

    std::string name_;
    std::vector<InteractiveSpritePtr> series_;
    bool repeat_;
    int index_ = -1;
};

using SeriesPtr = std::shared_ptr<Series>;
