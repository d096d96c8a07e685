#pragma once

#include <string>

namespace platform {

// Opens a link in the browser or store application. Throws
// std::runtime_error when the host refuses.
void openLink(const std::string& url);

}  // namespace platform
