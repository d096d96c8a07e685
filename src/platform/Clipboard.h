#pragma once

#include <string>

namespace platform {

// Puts text on the system clipboard.
void setClipboardText(const std::string& text);

}  // namespace platform
