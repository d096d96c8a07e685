// URL-encoded variables, as remote answers bring them.

#include "FuzzSupport.h"
#include "platform/Http.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::textOf(data, size);
    const auto variables = platform::decodeUrlVariables(text);
    // Each pair takes at least one byte, and decoding never lengthens a text.
    fuzz::require(variables.size() <= text.size(), "more variables than bytes");
    for (const auto& [key, value] : variables) {
        fuzz::require(key.size() + value.size() <= text.size(), "a variable longer than its text");
    }
    return 0;
}
