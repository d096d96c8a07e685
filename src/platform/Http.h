#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

struct HttpResult {
    bool ok = false;      // a reply arrived (any status)
    int status = 0;       // HTTP status, 0 when no reply
    std::string body;
    std::string error;    // why no reply arrived (an I/O error)
};

// Starts an HTTP GET; the result is delivered later on the main loop,
// never inside this call.
void httpGet(const std::string& url, std::function<void(const HttpResult&)> onDone);

// Decodes URL-encoded variables ("a=1&b=x%20y"): "+" is a blank, %XX a byte,
// a pair without "=" has the empty value, a later key wins. Malformed
// escapes are kept as they stand.
std::map<std::string, std::string> decodeUrlVariables(const std::string& text);

}  // namespace platform
