// The settings override file in the home folder, applied as at start-up.

#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "core/Configuration.h"
#include "platform/Files.h"
#include "util/Platform.h"

namespace {

// The set-up runs once, on the first input, as the initialiser of a function-local static; later
// inputs only get the path back.
std::filesystem::path homeFile() {
    static const std::filesystem::path file = [] {
        const auto home = fuzz::workFolder() / "home";
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(fuzz::workFolder() / "app" / "Data");
        ::setenv("HOME", home.c_str(), 1);
        platform::files::setApplicationDirectory((fuzz::workFolder() / "app").string());
        fuzz::headless();
        Platform::init("Test");
        // Has to match HOME_FILE in Configuration.cpp, or init would not find the written file.
        return home / ".quor_escape_rc";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = homeFile();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // init reads the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    Configuration::init();
    return 0;
}
