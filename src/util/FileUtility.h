#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "util/ByteArray.h"

// Thin layer over the platform's optional file access. Files are native paths.
class FileUtility {
public:
    static constexpr const char* FILE_MODE_READ = "read";
    static constexpr const char* FILE_MODE_WRITE = "write";
    static constexpr const char* FILE_MODE_UPDATE = "update";
    static constexpr const char* FILE_MODE_APPEND = "append";

    static bool isSupported();
    // The whole file as UTF-8 text; nothing when it cannot be read, is no
    // regular file or holds more than maxBytes (both traced).
    static std::optional<std::string> readTextFromFile(const std::string& file,
                                                       size_t maxBytes = std::numeric_limits<size_t>::max());
    // Replaces the file's content; answers false on failure.
    static bool writeTextToFile(const std::string& text, const std::string& file);
    static bool writeBytesToFile(const ByteArray& bytes, const std::string& file);
    // Reads all bytes and calls back on a later turn of the main loop; a file
    // that cannot be read is traced and never calls back.
    static void readBytesFromFile(const std::string& filePath, std::function<void(ByteArray)> onComplete);

    static std::string applicationDirectory();
    static std::string storageDirectory();
};
