#pragma once

// The text looks of the hint button and the walkthrough panel, registered
// as named fonts of the generated documents: dark text that stands on the
// panel's light art. Chinese glyphs come from the platform's fallback font.
class HintFonts {
public:
    // "hints_step" (the walkthrough steps, size 16), "hints_title",
    // "hints_message", "hints_button" and "hints_count"; only the first
    // call registers.
    static void registerOnce();
};
