#pragma once

#include <string>

#include "platform/display/Sprite.h"

// The guide's bubble of the menus' dialogs: one feedback line of the
// language file, shown at once in the screen's bottom-right corner.
class FeedbackBubble {
public:
    // Adds the bubble with the line of feedbackKey as the document's last child.
    static void addTo(platform::Sprite& document, const std::string& feedbackKey);
};
