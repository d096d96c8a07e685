#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// File access to the application's directories. Paths are native paths.
namespace files {

// Whether the platform offers file access at all.
bool isSupported();
// The folder that holds the executable (settable for tests and tools).
std::string applicationDirectory();
void setApplicationDirectory(const std::string& directory);
// The user's home folder: $HOME, else the password database's entry of
// the user; empty when neither knows one.
std::string homeDirectory();
// The application's private storage folder (the stores' folder).
std::string storageDirectory();

bool exists(const std::string& path);
bool isDirectory(const std::string& path);
// Joins two paths with one separator.
std::string join(const std::string& directory, const std::string& name);
constexpr size_t NO_LIMIT = std::numeric_limits<size_t>::max();
// Whole file as text (UTF-8 bytes as they are), or nothing when unreadable.
// Only a regular file is read, so that a FIFO cannot hang the caller nor a
// device feed it without end; anything else, and a file of more than
// maxBytes, is refused with a trace.
std::optional<std::string> readText(const std::string& path, size_t maxBytes = NO_LIMIT);
std::optional<std::vector<uint8_t>> readBytes(const std::string& path, size_t maxBytes = NO_LIMIT);
// Replaces the file's content; answers false on failure.
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Names of a folder's entries, sorted; empty when it cannot be read.
std::vector<std::string> listDirectory(const std::string& path);

}  // namespace files
}  // namespace platform
