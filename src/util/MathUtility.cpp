/*
 * Stateless conversions between text, doubles and 32-bit integers, plus a clamp; reading an
 * integer chains the text parser and the wrap, so bad text ends as 0.
 */
#include "util/MathUtility.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

double MathUtility::clamp(double value, double min, double max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int MathUtility::toInt32(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double TWO_32 = 4294967296.0;
    double wrapped = std::fmod(std::trunc(value), TWO_32);
    // fmod keeps the sign of its first operand, and casting a negative double to uint32_t is
    // undefined. So -1 becomes 4294967295 here, and the casts give -1 again.
    if (wrapped < 0) wrapped += TWO_32;
    return static_cast<int32_t>(static_cast<uint32_t>(wrapped));
}

double MathUtility::parseNumber(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;
    if (text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes no leading plus, so it is stripped above, and "+-5" has to be refused
        // by hand.
        if (text.empty() || text.front() == '-') return std::numeric_limits<double>::quiet_NaN();
    }
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover text counts as failure, so "12px" is NaN rather than 12.
    if (error != std::errc() || end != text.data() + text.size()) return std::numeric_limits<double>::quiet_NaN();
    return value;
}

int MathUtility::parseInteger(std::string_view text) { return toInt32(parseNumber(text)); }
