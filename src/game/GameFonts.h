#pragma once

#include <string>

#include "platform/display/DisplayObject.h"

// The game's named text renderers for generated documents. Each shows the
// active language's line when the document's text is a language key, in
// the golden button and title look or in the dark help look.
class GameFonts {
public:
    // Registers "feature_big", "feature", "button_big", "button",
    // "button_small", "button_mini" and "help"; once, after the language.
    static void init();

private:
    // The golden look: shrunk to the box's width when wider, centred in the box.
    static platform::DisplayObjectPtr feature_common(double size, const std::string& text, double width,
                                                     double height);
    // The help look: wrapped at the box's width, centred vertically by its lines.
    static platform::DisplayObjectPtr help(const std::string& text, double width, double height);
    // The active language's line under the text as its key, else the text.
    static std::string tryToTranslate(const std::string& string);
};
