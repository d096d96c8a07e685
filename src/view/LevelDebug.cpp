/*
 * Draws two captioned buttons along the bottom of the screen and ties each to an action that runs
 * on touch-down. The constructor makes both through addButton, which draws, labels, places and
 * adds the sprite. The skip action reaches the room through a weak pointer, while the delete
 * action goes straight to the save record and needs no room.
 */
#include "view/LevelDebug.h"

#include <utility>

#include "core/Configuration.h"
#include "escapes/Room.h"
#include "platform/display/TextField.h"
#include "platform/events/TouchEvent.h"
#include "save/Save.h"

namespace {

constexpr uint32_t BUTTON_COLOR = 0x333333;
constexpr uint32_t CAPTION_COLOR = 0xFFFFFF;
// The skip button starts 100 from the right edge and this one 250, which leaves a gap of 50
// between them.
constexpr double DELETE_SAVE_LEFT_OF_RIGHT_EDGE = 250;

}  // namespace

LevelDebug::LevelDebug(std::shared_ptr<Room> room) : _room(room) {
    const double width = Configuration::screenWidth, height = Configuration::screenHeight;
    _skipButton = addButton("Skip level", width - BUTTON_WIDTH, height - BUTTON_HEIGHT, [this] { skipLevel(); });
    _deleteSaveButton = addButton("Delete save", width - DELETE_SAVE_LEFT_OF_RIGHT_EDGE, height - BUTTON_HEIGHT,
                                  [] { Save::remove(); });
}

std::shared_ptr<platform::Sprite> LevelDebug::addButton(const std::string& caption, double x, double y,
                                                        std::function<void()> onPress) {
    auto button = std::make_shared<platform::Sprite>();
    button->graphics().beginFill(BUTTON_COLOR);
    button->graphics().drawRect(0, 0, BUTTON_WIDTH, BUTTON_HEIGHT);
    button->graphics().endFill();
    auto text = std::make_shared<platform::TextField>();
    platform::TextFormat format = text->format();
    format.color = CAPTION_COLOR;
    text->setFormat(format);
    text->setText(caption);
    text->setAutoSize(platform::TextAutoSize::Left);
    button->addChild(text);
    // The caption lies over the button, so a press on the text has to count as a press on the
    // button.
    button->setMouseChildren(false);
    button->setButtonMode(true);
    button->setX(x);
    button->setY(y);
    button->addEventListener(platform::TouchEvent::TOUCH_DOWN, [onPress = std::move(onPress)](platform::Event&) {
        onPress();
    });
    addChild(button);
    return button;
}

void LevelDebug::skipLevel() {
    auto room = _room.lock();
    // A press after the room has gone or been disposed does nothing.
    if (room && !room->wasDisposed()) room->finishRoom();
}
