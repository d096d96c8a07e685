#pragma once

// Records the gameplay messages raised on a dispatcher, in order.

#include <string>
#include <utility>
#include <vector>

#include "escapes/events/GameplayEvent.h"
#include "platform/events/EventDispatcher.h"

namespace escapes_test {

class GameplayMessages {
public:
    explicit GameplayMessages(platform::EventDispatcher& source) : source_(source) {
        source_.addEventListener(GameplayEvent::GAMEPLAY_CHANGE, listener_);
    }
    ~GameplayMessages() { source_.removeEventListener(GameplayEvent::GAMEPLAY_CHANGE, listener_); }
    GameplayMessages(const GameplayMessages&) = delete;
    GameplayMessages& operator=(const GameplayMessages&) = delete;

    // The messages since the last take, and forgets them.
    std::vector<std::string> take() { return std::exchange(messages_, {}); }

private:
    platform::EventDispatcher& source_;
    std::vector<std::string> messages_;
    platform::EventListener listener_{[this](platform::Event& event) {
        messages_.push_back(static_cast<GameplayEvent&>(event).message);
    }};
};

}  // namespace escapes_test
