/*
 * Ignores an equal text; stores a new one before announcing it, so listeners read the new value.
 */
#include "export/ExporterTextField.h"

#include "platform/events/Event.h"

void ExporterTextField::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    dispatchEvent(platform::Event::CHANGE);
}
