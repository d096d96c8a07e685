#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"

class Actor;

// The guide's bubble of the menus' dialogs: one feedback line of the
// language file, shown at once in the screen's bottom-right corner.
class FeedbackBubble {
public:
    // A guide bubble showing text at once; it sits in the screen's
    // bottom-right corner of the document it is added to, placed again at the
    // menu layer's scale whenever the screen size changes.
    static std::shared_ptr<Actor> showActor(const std::string& text);
    // Adds the bubble with the line of feedbackKey as the document's last child.
    static void addTo(platform::Sprite& document, const std::string& feedbackKey);
};
