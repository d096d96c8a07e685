#pragma once

#include <string>

namespace platform {

enum class BlendMode { Normal, Add, Multiply };

// "normal", "add" and "multiply"; any other text is Normal.
BlendMode blendModeFromName(const std::string& name);

}  // namespace platform
