#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <string>

namespace platform {

struct HttpResult {
    bool ok = false;      // a reply arrived (any status)
    int status = 0;       // HTTP status, 0 when no reply
    std::string body;
    std::string error;    // why no reply arrived (an I/O error)
    std::string location{};  // a redirect's target, absolute; empty for any other reply
};

constexpr size_t HTTP_UNLIMITED_BODY = std::numeric_limits<size_t>::max();

// Starts an HTTP GET; the result is delivered later on the main loop,
// never inside this call. A body longer than maxBodyBytes is cut off and
// the request fails with an I/O error; so does a request that times out.
// Redirects are never followed: a redirect arrives as its own reply, with
// its target in location, for the caller to judge.
void httpGet(const std::string& url, std::function<void(const HttpResult&)> onDone,
             size_t maxBodyBytes = HTTP_UNLIMITED_BODY);

// Decodes URL-encoded variables ("a=1&b=x%20y"): "+" is a blank, %XX a byte,
// a pair without "=" has the empty value, a later key wins. Malformed
// escapes are kept as they stand.
std::map<std::string, std::string> decodeUrlVariables(const std::string& text);

}  // namespace platform
