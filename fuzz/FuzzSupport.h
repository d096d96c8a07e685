#pragma once

// What the fuzz targets share: a headless platform with its own folder for
// stores and files, and a way to stop on a broken promise. FuzzSupport.cpp
// silences the traces, which would otherwise slow every run to a crawl.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/LocalStore.h"
#include "platform/Trace.h"
#include "platform/headless/HeadlessPlatform.h"

namespace fuzz {

// A folder of this process's own, emptied at start; in memory where the
// machine offers it, as the stores sync every write.
inline const std::filesystem::path& workFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto path = base / ("quor-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    // Registered once the path exists, so that it runs before the path is destroyed.
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(workFolder(), ignored);
    }) == 0;
    (void)removedAtExit;
    return folder;
}

// One platform for the whole run; its stores live in the work folder.
inline platform::headless::HeadlessPlatform& headless() {
    static auto* instance = new platform::headless::HeadlessPlatform(1280, 720, (workFolder() / "stores").string());
    return *instance;
}

inline std::vector<uint8_t> bytesOf(const uint8_t* data, size_t size) { return std::vector<uint8_t>(data, data + size); }

inline std::string textOf(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A promise the code under test broke: stops the run, so that the fuzzer keeps the input.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (!holds) broken(what);
}

}  // namespace fuzz
