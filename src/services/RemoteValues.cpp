/*
 * Converts configuration texts to numbers and flags and tests keys, ids and server URLs, keeping
 * no state. The server test works on a lower-case copy, cuts the host out of it and, for plain
 * http, compares that host with the loopback forms. An empty host means refusal on both the https
 * and the http path.
 */
#include "services/RemoteValues.h"

#include <cctype>
#include <cmath>
#include <string_view>

#include "util/MathUtility.h"

namespace {

// The cast matters: a negative char passed to isxdigit is undefined behaviour.
bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// 127.0.0.0/8 written as four decimal parts of at most 255, so that no name
// and no number that a resolver reads otherwise can pass for it.
bool isLoopbackAddress(const std::string& host) {
    if (!startsWith(host, "127.")) return false;
    int parts = 0;
    size_t start = 0;
    // The bound includes the size itself, so that a trailing dot yields one more, empty part:
    // "127.0.0.1." is refused there.
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        if (end == std::string::npos) end = host.size();
        const std::string_view part(host.data() + start, end - start);
        // The limit of three characters also keeps stoi below from overflowing.
        if (part.empty() || part.size() > 3) return false;
        for (char c : part) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
        if (std::stoi(std::string(part)) > 255) return false;
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}

bool isLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "[::1]" || isLoopbackAddress(host);
}

// The host of "scheme://host[:port][/...]"; empty when user information
// ("user@") could make the real host differ from what it seems.
std::string hostOf(const std::string& url) {
    // Callers must have checked the scheme first, since the position is meaningless without "://".
    const size_t start = url.find("://") + 3;
    const std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (authority.find('@') != std::string::npos) return {};
    // An IPv6 host contains colons, so it ends at its bracket: "[::1]:8080" gives "[::1]". Without
    // a closing bracket, npos + 1 wraps to 0 and the host comes out empty.
    if (startsWith(authority, "[")) return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

}  // namespace

std::optional<int32_t> RemoteValues::toInt32(const std::string& text) {
    // Blanks around a number are ignored, but blanks alone are no number.
    if (text.find_first_not_of(" \t\n\v\f\r") == std::string::npos) return std::nullopt;
    const double value = MathUtility::parseNumber(text);
    if (!std::isfinite(value)) return std::nullopt;
    // For example, "4294967297" becomes 1 and "-1.9" becomes -1.
    return MathUtility::toInt32(value);
}

bool RemoteValues::toFlag(const std::string& text) { return text == "true"; }

bool RemoteValues::isApplicationKey(const std::string& text) {
    if (text.size() != 8) return false;
    for (char c : text) {
        if (!isHexDigit(c)) return false;
    }
    return true;
}

bool RemoteValues::isUrlSafeId(const std::string& text) {
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up are excluded before isalnum, whose answer for them depends on the
        // locale.
        if (c < 0x80 && (std::isalnum(c) || std::string_view("-._~+").find(static_cast<char>(c)) != std::string_view::npos))
            continue;
        // Both digits must lie inside the text, so "%4" at the end fails.
        if (c == '%' && i + 2 < text.size() && isHexDigit(text[i + 1]) && isHexDigit(text[i + 2])) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

bool RemoteValues::isAcceptedServer(const std::string& url) {
    const std::string lower = lowerCase(url);
    if (startsWith(lower, "https://")) return !hostOf(lower).empty();
    return startsWith(lower, "http://") && isLoopbackHost(hostOf(lower));
}
