/*
 * Cuts an underscore-separated text into codes and finds which codes of an order follow a given
 * one.
 */
#include "services/NetworkOrder.h"

#include <algorithm>

std::optional<std::vector<std::string>> NetworkOrder::split(const std::string& text) {
    if (text.size() > MAX_TEXT_LENGTH) return std::nullopt;
    std::vector<std::string> codes;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('_', start);
        // Without a further underscore the count becomes huge and substr stops at the text's end.
        // Empty pieces are kept: "a__b" gives three codes, and an empty text gives one empty code.
        codes.push_back(text.substr(start, end - start));
        if (codes.size() > MAX_ENTRIES) return std::nullopt;
        if (end == std::string::npos) return codes;
        start = end + 1;
    }
}

std::vector<std::string> NetworkOrder::walkFrom(const std::string& code, const std::vector<std::string>& order) {
    std::vector<std::string> codes{code};
    const auto found = std::find(order.begin(), order.end(), code);
    if (found != order.end()) codes.insert(codes.end(), found + 1, order.end());
    return codes;
}
