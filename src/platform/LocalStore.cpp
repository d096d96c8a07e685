#include "platform/LocalStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "platform/Files.h"
#include "platform/Trace.h"

namespace platform {

// ---- StoreMap ----

bool StoreMap::has(const std::string& key) const {
    return find(key) != nullptr;
}

const StoreValue* StoreMap::find(const std::string& key) const {
    for (const auto& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

StoreValue* StoreMap::find(const std::string& key) {
    return const_cast<StoreValue*>(static_cast<const StoreMap&>(*this).find(key));
}

void StoreMap::set(const std::string& key, StoreValue value) {
    if (StoreValue* existing = find(key)) {
        *existing = std::move(value);
    } else {
        entries_.emplace_back(key, std::move(value));
    }
}

bool StoreMap::remove(const std::string& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

bool StoreMap::operator==(const StoreMap& other) const {
    return entries_ == other.entries_;
}

// ---- Encoding ----
//
// "QSTO", a version byte, then the map. A map or list is a 32-bit count and
// its items, a key or text or byte array a 32-bit length and its bytes, a
// value a tag byte and its payload. Integers are little-endian, numbers are
// their IEEE 754 bits.

namespace {

constexpr char MAGIC[4] = {'Q', 'S', 'T', 'O'};
constexpr uint8_t VERSION = 1;
constexpr int MAX_DEPTH = 64;

enum Tag : uint8_t { NULL_TAG, FALSE_TAG, TRUE_TAG, INTEGER_TAG, NUMBER_TAG, TEXT_TAG, BYTES_TAG, LIST_TAG, MAP_TAG };

class Writer {
public:
    StoreBytes bytes;

    // Assigned whole: an insert and a push_back into the empty vector make
    // gcc's optimiser warn of an overflow that cannot happen.
    void header() { bytes = {MAGIC[0], MAGIC[1], MAGIC[2], MAGIC[3], VERSION}; }
    void map(const StoreMap& map) {
        count(map.size());
        for (const auto& [key, value] : map.entries()) {
            text(key);
            this->value(value);
        }
    }

private:
    void value(const StoreValue& value) {
        std::visit([this](const auto& v) { item(v); }, value.variant());
    }
    void item(std::monostate) { bytes.push_back(NULL_TAG); }
    void item(bool v) { bytes.push_back(v ? TRUE_TAG : FALSE_TAG); }
    void item(int64_t v) {
        bytes.push_back(INTEGER_TAG);
        word(static_cast<uint64_t>(v), 8);
    }
    void item(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        bytes.push_back(NUMBER_TAG);
        word(bits, 8);
    }
    void item(const std::string& v) {
        bytes.push_back(TEXT_TAG);
        text(v);
    }
    void item(const StoreBytes& v) {
        bytes.push_back(BYTES_TAG);
        count(v.size());
        bytes.insert(bytes.end(), v.begin(), v.end());
    }
    void item(const StoreList& v) {
        bytes.push_back(LIST_TAG);
        count(v.size());
        for (const auto& element : v) value(element);
    }
    void item(const StoreMap& v) {
        bytes.push_back(MAP_TAG);
        map(v);
    }
    void text(const std::string& v) {
        count(v.size());
        bytes.insert(bytes.end(), v.begin(), v.end());
    }
    void count(size_t n) { word(n, 4); }
    void word(uint64_t v, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
};

// Reads what Writer wrote. Every length is checked against the bytes left
// before anything is allocated, so damaged input cannot ask for more memory
// than its own size.
class Reader {
public:
    explicit Reader(const StoreBytes& bytes) : bytes_(bytes) {}

    bool header() {
        if (left() < sizeof MAGIC + 1) return false;
        if (!std::equal(MAGIC, MAGIC + sizeof MAGIC, bytes_.begin())) return false;
        pos_ = sizeof MAGIC;
        return bytes_[pos_++] == VERSION;
    }
    bool map(StoreMap& map, int depth) {
        std::optional<uint32_t> n = count(1);
        if (!n || depth > MAX_DEPTH) return false;
        for (uint32_t i = 0; i < *n; ++i) {
            std::string key;
            StoreValue value;
            if (!text(key) || map.has(key) || !this->value(value, depth)) return false;
            map.set(key, std::move(value));
        }
        return true;
    }
    bool atEnd() const { return pos_ == bytes_.size(); }

private:
    bool value(StoreValue& out, int depth) {
        if (left() < 1) return false;
        switch (bytes_[pos_++]) {
            case NULL_TAG: out = StoreValue(); return true;
            case FALSE_TAG: out = false; return true;
            case TRUE_TAG: out = true; return true;
            case INTEGER_TAG: return integer(out);
            case NUMBER_TAG: return number(out);
            case TEXT_TAG: return textValue(out);
            case BYTES_TAG: return byteArray(out);
            case LIST_TAG: return list(out, depth + 1);
            case MAP_TAG: return mapValue(out, depth + 1);
            default: return false;
        }
    }
    bool integer(StoreValue& out) {
        std::optional<uint64_t> v = word(8);
        if (v) out = static_cast<int64_t>(*v);
        return v.has_value();
    }
    bool number(StoreValue& out) {
        std::optional<uint64_t> bits = word(8);
        if (!bits) return false;
        double v;
        std::memcpy(&v, &*bits, sizeof v);
        out = v;
        return true;
    }
    bool textValue(StoreValue& out) {
        std::string v;
        if (!text(v)) return false;
        out = std::move(v);
        return true;
    }
    bool byteArray(StoreValue& out) {
        std::optional<uint32_t> n = count(1);
        if (!n) return false;
        out = StoreBytes(bytes_.begin() + pos_, bytes_.begin() + pos_ + *n);
        pos_ += *n;
        return true;
    }
    bool list(StoreValue& out, int depth) {
        std::optional<uint32_t> n = count(1);
        if (!n || depth > MAX_DEPTH) return false;
        // No reserve: the list grows only with items actually read.
        StoreList v;
        for (uint32_t i = 0; i < *n; ++i) {
            v.emplace_back();
            if (!value(v.back(), depth)) return false;
        }
        out = std::move(v);
        return true;
    }
    bool mapValue(StoreValue& out, int depth) {
        StoreMap v;
        if (!map(v, depth)) return false;
        out = std::move(v);
        return true;
    }
    bool text(std::string& out) {
        std::optional<uint32_t> n = count(1);
        if (!n) return false;
        out.assign(bytes_.begin() + pos_, bytes_.begin() + pos_ + *n);
        pos_ += *n;
        return true;
    }
    // A count of items that take at least itemSize bytes each; nothing when
    // the bytes left cannot hold them.
    std::optional<uint32_t> count(size_t itemSize) {
        std::optional<uint64_t> n = word(4);
        if (!n || *n > left() / itemSize) return std::nullopt;
        return static_cast<uint32_t>(*n);
    }
    std::optional<uint64_t> word(int size) {
        if (left() < static_cast<size_t>(size)) return std::nullopt;
        uint64_t v = 0;
        for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(bytes_[pos_++]) << (8 * i);
        return v;
    }
    size_t left() const { return bytes_.size() - pos_; }

    const StoreBytes& bytes_;
    size_t pos_ = 0;
};

// How many lists and maps nest in each other at the deepest point, the
// store's own map not counted; decode reads at most MAX_DEPTH.
int depthOf(const StoreMap& map);

int depthOf(const StoreValue& value) {
    if (const auto* list = value.get<StoreList>()) {
        int deepest = 0;
        for (const auto& element : *list) deepest = std::max(deepest, depthOf(element));
        return deepest + 1;
    }
    if (const auto* map = value.get<StoreMap>()) return depthOf(*map) + 1;
    return 0;
}

int depthOf(const StoreMap& map) {
    int deepest = 0;
    for (const auto& entry : map.entries()) deepest = std::max(deepest, depthOf(entry.second));
    return deepest;
}

// ---- Files ----

struct StoreFolder {
    std::string directory;
    std::map<std::string, std::shared_ptr<LocalStore>> open;
    LocalStore::FailureListener onFailure;
};

StoreFolder& folder() {
    static StoreFolder state;
    return state;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Store names become file names: only letters, digits, "_" and "-" stand as
// they are, every other byte is percent-encoded, so no name can reach
// outside the folder or collide with another store's temporary file.
std::string fileNameOf(const std::string& name) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

// Makes what was written to a file, or a rename in a folder, durable.
// File systems that cannot sync a folder answer EINVAL; for them the rename
// is as durable as it gets.
bool sync(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

}  // namespace

StoreBytes LocalStore::encode(const StoreMap& map) {
    Writer writer;
    writer.header();
    writer.map(map);
    return std::move(writer.bytes);
}

bool LocalStore::decode(const StoreBytes& bytes, StoreMap& map) {
    map.clear();
    Reader reader(bytes);
    if (reader.header() && reader.map(map, 0) && reader.atEnd()) return true;
    map.clear();
    return false;
}

// ---- LocalStore ----

LocalStore::LocalStore(std::string name) : name_(std::move(name)) {}

std::shared_ptr<LocalStore> LocalStore::open(const std::string& name) {
    auto& stores = folder().open;
    auto cached = stores.find(name);
    if (cached != stores.end()) return cached->second;

    auto store = std::make_shared<LocalStore>(name);
    store->read();
    stores[name] = store;
    return store;
}

void LocalStore::read() {
    const std::string current = path();
    if (!files::exists(current)) return;
    if (readFile(current, data_)) {
        fileIsGood_ = true;
        return;
    }
    trace("Store damaged:", name_);
    const std::string previous = previousPath();
    if (files::exists(previous) && readFile(previous, data_)) trace("Store read from its previous version:", name_);
}

bool LocalStore::readFile(const std::string& path, StoreMap& map) {
    std::optional<StoreBytes> bytes = files::readBytes(path, MAX_FILE_BYTES);
    return bytes && decode(*bytes, map);
}

void LocalStore::setDirectory(const std::string& directory) {
    folder().directory = directory;
    folder().open.clear();
}

std::string LocalStore::directory() {
    if (!folder().directory.empty()) return folder().directory;
    // Relative paths in the variable are ignored, as the XDG rule says.
    std::string dataHome = environment("XDG_DATA_HOME");
    if (dataHome.empty() || dataHome.front() != '/') dataHome = files::join(files::homeDirectory(), ".local/share");
    return files::join(dataHome, "quor-escape");
}

std::string LocalStore::path() const {
    return files::join(directory(), fileNameOf(name_) + ".store");
}

std::string LocalStore::previousPath() const {
    return path() + ".previous";
}

bool LocalStore::flush() {
    // What decode would refuse must not replace a readable file.
    if (depthOf(data_) > MAX_DEPTH) return failed("Store not written:", "nested too deeply");
    StoreBytes bytes = encode(data_);
    if (bytes.size() > MAX_FILE_BYTES) {
        return failed("Store not written:", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    std::string target = path();
    std::string temporary = target + ".tmp";
    std::error_code error;
    std::filesystem::create_directories(directory(), error);
    if (error) return failed("Store not written:", error.message());
    if (fileIsGood_) keepPrevious();
    // Unlinked first, so that even a read-only leftover of an interrupted
    // flush gives way.
    ::unlink(temporary.c_str());
    if (!files::writeBytes(temporary, bytes) || !sync(temporary) ||
        std::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return failed("Store not written:", reason);
    }
    fileIsGood_ = true;
    if (!sync(directory())) return failed("Store not synced:", std::strerror(errno));
    return true;
}

void LocalStore::setFailureListener(FailureListener listener) { folder().onFailure = std::move(listener); }

bool LocalStore::failed(const std::string& what, const std::string& reason) const {
    trace(what, name_, reason);
    if (folder().onFailure) folder().onFailure(path(), reason);
    return false;
}

// The good file about to be replaced becomes the previous version: a hard
// link to it (its bytes are already on disk, so nothing is copied or synced)
// renamed over the old previous version, so that at every moment both files
// are whole. The sync of the folder after the main rename makes it last.
void LocalStore::keepPrevious() const {
    const std::string previous = previousPath();
    const std::string temporary = previous + ".tmp";
    ::unlink(temporary.c_str());
    if (::link(path().c_str(), temporary.c_str()) != 0 || std::rename(temporary.c_str(), previous.c_str()) != 0) {
        trace("Store's previous version not kept:", name_, std::strerror(errno));
        ::unlink(temporary.c_str());
    }
}

void LocalStore::clear() {
    data_.clear();
    fileIsGood_ = false;
    // The previous version goes first: a crash in between leaves the current
    // file, never an old version that would come back as if current.
    for (const std::string& file : {previousPath(), path()}) {
        std::error_code error;
        std::filesystem::remove(file, error);
        if (error) failed("Store not removed:", error.message());
    }
}

}  // namespace platform
