#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

class Room;

// Debug buttons over a running level, in the screen's bottom-right corner
// as it was when built: "Skip level" finishes the room as its exit would,
// "Delete save" resets the save record while the level goes on.
class LevelDebug : public platform::Sprite {
public:
    static constexpr double BUTTON_WIDTH = 100;
    static constexpr double BUTTON_HEIGHT = 50;

    explicit LevelDebug(std::shared_ptr<Room> room);

    const std::shared_ptr<platform::Sprite>& skipButton() const { return _skipButton; }
    const std::shared_ptr<platform::Sprite>& deleteSaveButton() const { return _deleteSaveButton; }

private:
    // A plain grey button with a white caption; it acts on a press.
    std::shared_ptr<platform::Sprite> addButton(const std::string& caption, double x, double y,
                                                std::function<void()> onPress);
    void skipLevel();

    std::weak_ptr<Room> _room;
    std::shared_ptr<platform::Sprite> _skipButton;
    std::shared_ptr<platform::Sprite> _deleteSaveButton;
};
