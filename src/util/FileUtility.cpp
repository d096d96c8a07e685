/*
 * Forwards file calls to the platform layer, converting between its byte vectors and the types
 * used here. Only the callback read adds behaviour of its own, by putting off the work.
 */
#include "util/FileUtility.h"

#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/Timers.h"
#include "platform/Trace.h"

bool FileUtility::isSupported() { return platform::files::isSupported(); }

std::optional<std::string> FileUtility::readTextFromFile(const std::string& file, size_t maxBytes) {
    return platform::files::readText(file, maxBytes);
}

bool FileUtility::writeTextToFile(const std::string& text, const std::string& file) {
    // The text's bytes are written as they are, with no terminator or byte order mark added.
    return platform::files::writeBytes(file, std::vector<uint8_t>(text.begin(), text.end()));
}

bool FileUtility::writeBytesToFile(const ByteArray& bytes, const std::string& file) {
    return platform::files::writeBytes(file, bytes.bytes());
}

void FileUtility::readBytesFromFile(const std::string& filePath, std::function<void(ByteArray)> onComplete) {
    // Path and callback are captured by value because the caller's own may be gone when this runs.
    // The file is read then too, so later changes to it are seen.
    platform::callLater([filePath, onComplete = std::move(onComplete)] {
        auto bytes = platform::files::readBytes(filePath);
        if (!bytes) {
            platform::trace("File could not be read:", filePath);
            return;
        }
        if (onComplete) onComplete(ByteArray(std::move(*bytes)));
    });
}

std::string FileUtility::applicationDirectory() { return platform::files::applicationDirectory(); }

std::string FileUtility::storageDirectory() { return platform::files::storageDirectory(); }
