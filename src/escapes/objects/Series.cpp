/*
 * Moves a selection through a list of sprites by hiding the member at the old position, changing
 * the position and showing the member at the new one. Stepping, direct selection and swapping all
 * go through mark(), which asks the room to change the sprite. Steps and setSelected() can then
 * raise an event on the room, once the new selection is in place.
 */
#include "escapes/objects/Series.h"

#include <algorithm>

#include "escapes/RoomCore.h"
#include "escapes/events/GameplayEvent.h"

Series::Series(std::string name, std::vector<InteractiveSpritePtr> series, const InteractiveSpritePtr& selected,
               bool repeat)
    : name_(std::move(name)), series_(std::move(series)), repeat_(repeat) {
    if (selected) {
        // A sprite that is no member leaves -1 here; the search for a visible member is then not
        // tried.
        index_ = positionOf(selected);
        return;
    }
    const auto visible =
        std::find_if(series_.begin(), series_.end(), [](const auto& member) { return member->visible(); });
    index_ = visible == series_.end() ? -1 : static_cast<int>(visible - series_.begin());
}

void Series::next(RoomCore& room) {
    const int last = static_cast<int>(series_.size()) - 1;
    int newIndex = 0;
    // With four members and position 3, repeating gives 4 % 4 = 0, while not repeating stays at
    // min(4, 3) = 3. With nothing selected the step goes to position 0.
    if (index_ != -1) newIndex = repeat_ ? (index_ + 1) % static_cast<int>(series_.size()) : std::min(index_ + 1, last);
    step(room, newIndex, ".next");
}

void Series::previous(RoomCore& room) {
    const int last = static_cast<int>(series_.size()) - 1;
    // With nothing selected, a step back also goes to position 0, not to the last member.
    int newIndex = 0;
    if (index_ != -1) newIndex = repeat_ ? (index_ == 0 ? last : index_ - 1) : std::max(0, index_ - 1);
    step(room, newIndex, ".previous");
}

void Series::setSelected(RoomCore& room, const InteractiveSpritePtr& value) {
    mark(room, false);
    index_ = positionOf(value);
    mark(room, true);
    if (index_ != -1) dispatchMessage(room, name_ + ".set");
}

void Series::setIndex(RoomCore& room, int value) {
    mark(room, false);
    index_ = value;
    mark(room, true);
}

void Series::swap(RoomCore& room, Series& other) {
    // Kept aside because the next call overwrites the other series' position.
    const int otherIndex = other.index_;
    other.setIndex(room, index_);
    setIndex(room, otherIndex);
}

InteractiveSpritePtr Series::selected() const { return index_ == -1 ? nullptr : series_[index_]; }

bool Series::correct() const {
    const InteractiveSpritePtr member = selected();
    return member && member->isCorrect;
}

bool Series::seriesCorrect(const std::vector<std::shared_ptr<Series>>& seriesCollection) {
    return std::all_of(seriesCollection.begin(), seriesCollection.end(),
                       [](const auto& series) { return series->correct(); });
}

void Series::mark(RoomCore& room, bool value) {
    if (index_ != -1) room.changeEnabledState(series_[index_], value);
}

void Series::step(RoomCore& room, int newIndex, const char* suffix) {
    mark(room, false);
    const int oldIndex = index_;
    index_ = newIndex;
    mark(room, true);
    // A step that ends where it began, as at the end of a non-repeating series, hides and shows
    // the same member but raises no event.
    if (index_ != -1 && index_ != oldIndex) dispatchMessage(room, name_ + suffix);
}

int Series::positionOf(const InteractiveSpritePtr& sprite) const {
    const auto found = std::find(series_.begin(), series_.end(), sprite);
    return found == series_.end() ? -1 : static_cast<int>(found - series_.begin());
}

void Series::dispatchMessage(RoomCore& room, const std::string& message) {
    GameplayEvent event(message);
    room.dispatchEvent(event);
}
