#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/LocalStore.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

std::string& applicationDirectoryOverride() {
    static std::string directory;
    return directory;
}

// POSIX reads, so that a folder or an unreadable file is a failure rather
// than an empty stream or an exception.
std::optional<std::vector<uint8_t>> readAll(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

}  // namespace

bool isSupported() {
    return true;
}

std::string applicationDirectory() {
    if (!applicationDirectoryOverride().empty()) return applicationDirectoryOverride();
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

void setApplicationDirectory(const std::string& directory) {
    applicationDirectoryOverride() = directory;
}

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

std::string storageDirectory() {
    return LocalStore::directory();
}

bool exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::exists(path, error);
}

bool isDirectory(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

std::string join(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (name.empty()) return directory;
    size_t end = directory.find_last_not_of('/');
    size_t start = name.find_first_not_of('/');
    std::string head = end == std::string::npos ? "" : directory.substr(0, end + 1);
    std::string tail = start == std::string::npos ? "" : name.substr(start);
    return head + "/" + tail;
}

std::optional<std::string> readText(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = readAll(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> readBytes(const std::string& path) {
    return readAll(path);
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool closed = ::close(fd) == 0;
    return closed && done == bytes.size();
}

std::vector<std::string> listDirectory(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(path, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform::files
