/*
 * Reads, writes, lists and names files on POSIX, reporting failure through return values: nothing,
 * false or an empty result. Both readers share one bounded read loop, which refuses what is not a
 * regular file. The application folder comes from a settable override or else from the running
 * executable, while the storage folder is LocalStore's, which in turn builds its default path with
 * the home folder and the join found here.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/LocalStore.h"
#include "platform/Trace.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

std::string& applicationDirectoryOverride() {
    static std::string directory;
    return directory;
}

// Ends a read that had already opened its descriptor: closes it, traces the reason and hands back
// the empty result, so callers can return this call directly.
std::optional<std::vector<uint8_t>> refuse(int fd, const std::string& path, const std::string& reason) {
    ::close(fd);
    trace("File not read:", path, reason);
    return std::nullopt;
}

// POSIX reads, so that an unreadable file is a failure rather than an empty
// stream or an exception. Opened without blocking: opening a FIFO would
// otherwise wait for a writer.
std::optional<std::vector<uint8_t>> readAll(const std::string& path, size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    // A file that cannot be opened, such as a missing one, gives nothing without a trace.
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // The check is made on the open descriptor, not the path, so it judges the very file that will
    // be read. A folder also opens read-only and is turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return refuse(fd, path, "is not a regular file");
    auto tooLarge = [&] { return refuse(fd, path, "is larger than " + std::to_string(maxBytes) + " bytes"); };
    if (static_cast<uint64_t>(info.st_size) > maxBytes) return tooLarge();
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
        // A file that grows while it is read, or one whose size the system
        // does not know beforehand, is held to the limit too.
        if (static_cast<size_t>(n) > maxBytes - bytes.size()) return tooLarge();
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
    // Setting an empty directory therefore restores the lookup of the executable.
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
    // An empty HOME counts as unset. The password entry's strings lie in the local buffer, so the
    // path is copied into the returned string before that goes.
    if (home && *home) return home;
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return "";
    return found->pw_dir;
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

// An empty side yields the other unchanged. Otherwise slashes are trimmed only where the parts
// meet: "a/" and "/b" give "a/b", and "/" with "b" gives "/b", since an all-slash directory leaves
// an empty head.
std::string join(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (name.empty()) return directory;
    size_t end = directory.find_last_not_of('/');
    size_t start = name.find_first_not_of('/');
    std::string head = end == std::string::npos ? "" : directory.substr(0, end + 1);
    std::string tail = start == std::string::npos ? "" : name.substr(start);
    return head + "/" + tail;
}

std::optional<std::string> readText(const std::string& path, size_t maxBytes) {
    std::optional<std::vector<uint8_t>> bytes = readAll(path, maxBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> readBytes(const std::string& path, size_t maxBytes) {
    return readAll(path, maxBytes);
}

// Truncates in place, so a failure midway leaves a partial file; LocalStore writes to a temporary
// name and renames it for that reason.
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
    // An error can surface as late as the close, so it counts as a failed write.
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
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform::files
