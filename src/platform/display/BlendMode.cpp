/*
 * Maps a blend mode's name to its value; the comparison is case-sensitive, so "Add" gives Normal.
 */
#include "platform/display/BlendMode.h"

namespace platform {

BlendMode blendModeFromName(const std::string& name) {
    if (name == "add") return BlendMode::Add;
    if (name == "multiply") return BlendMode::Multiply;
    return BlendMode::Normal;
}

}  // namespace platform
