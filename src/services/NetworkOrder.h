#pragma once

#include <optional>
#include <string>
#include <vector>

// A network order: the codes of the advertising networks that a request
// tries, in turn.
class NetworkOrder {
public:
    static constexpr size_t MAX_TEXT_LENGTH = 1000;
    static constexpr size_t MAX_ENTRIES = 32;

    // The codes of "a_b_c"; nothing for a text longer than MAX_TEXT_LENGTH
    // or with more than MAX_ENTRIES codes.
    static std::optional<std::vector<std::string>> split(const std::string& text);

    // The codes a walk from code tries: code itself, then, when code is in
    // the order, every entry after its first occurrence. Each entry comes
    // at most once, so a code that occurs twice cannot make the walk loop.
    static std::vector<std::string> walkFrom(const std::string& code, const std::vector<std::string>& order);
};
