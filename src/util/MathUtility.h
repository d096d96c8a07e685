#pragma once

#include <string_view>

class MathUtility {
public:
    // min below min, max above max; a NaN value comes back unchanged.
    static double clamp(double value, double min, double max);
    // The integer part wrapped to 32 bits; 0 for NaN and infinities.
    static int toInt32(double value);
    // The number a text spells (blanks around it allowed), NaN for any other
    // text; the empty text is 0.
    static double parseNumber(std::string_view text);
    // toInt32 of parseNumber: text that is no number gives 0.
    static int parseInteger(std::string_view text);
};
