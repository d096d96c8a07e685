/*
 * Splits text such as "a=1&b=2" at each "&", then each piece at its first "=", and decodes both
 * halves into a map. Splitting comes before decoding, so an encoded "%26" or "%3D" ends up as data
 * and not as a separator.
 */
#include <optional>

#include "platform/Http.h"

namespace platform {
namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "%" followed by two hex digits is a byte; any other "%" stays as it is.
std::string decodeComponent(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Both digits must lie inside the text: in "%4" the test fails and the "%" is kept, while
        // "%41" gives 4 * 16 + 1 = 65, the letter A.
        std::optional<int> high = c == '%' && i + 2 < text.size() ? hexDigit(text[i + 1]) : std::nullopt;
        std::optional<int> low = high ? hexDigit(text[i + 2]) : std::nullopt;
        if (low) {
            out += static_cast<char>(*high * 16 + *low);
            i += 2;
        } else {
            out += c == '+' ? ' ' : c;
        }
    }
    return out;
}

}  // namespace

std::map<std::string, std::string> decodeUrlVariables(const std::string& text) {
    std::map<std::string, std::string> variables;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string pair = text.substr(start, end - start);
        if (!pair.empty()) {
            size_t equals = pair.find('=');
            std::string key = decodeComponent(pair.substr(0, equals));
            // A repeated key keeps its last value; "a" and "a=" both give an empty string.
            variables[key] = equals == std::string::npos ? "" : decodeComponent(pair.substr(equals + 1));
        }
        start = end + 1;
    }
    return variables;
}

}  // namespace platform
