#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The rules by which values of the remote advertising configuration, which
// is outside input, become settings.
class RemoteValues {
public:
    // A decimal number (sign, fraction and exponent allowed, blanks around it
    // ignored) as a 32-bit store keeps it: the fraction cut toward zero and
    // wrapped modulo 2^32. Nothing for any other text, NaN, infinities and
    // numbers too large for a double.
    static std::optional<int32_t> toInt32(const std::string& text);
    // Only the exact text "true" is true.
    static bool toFlag(const std::string& text);
    // Exactly 8 hexadecimal digits.
    static bool isApplicationKey(const std::string& text);
    // Safe inside a URL's path or query: letters, digits, "-._~+" and "%"
    // followed by two hexadecimal digits; not empty.
    static bool isUrlSafeId(const std::string& text);
    // An https base URL, or an http one whose host is a loopback address.
    static bool isAcceptedServer(const std::string& url);
};
