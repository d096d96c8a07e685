#pragma once

#include <string>

#include "export/objects/InteractiveSprite.h"

// The text object of a document. Writing a different text dispatches
// "change"; its creator redraws it then.
class ExporterTextField : public InteractiveSprite {
public:
    const std::string& text() const { return text_; }
    void setText(const std::string& text);

private:
    std::string text_;
};
