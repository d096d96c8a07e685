#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class StoreValue;
using StoreBytes = std::vector<uint8_t>;
using StoreList = std::vector<StoreValue>;
// A data map keeps its keys in the order they were first set.
class StoreMap {
public:
    bool has(const std::string& key) const;
    // nullptr when the key is absent.
    const StoreValue* find(const std::string& key) const;
    StoreValue* find(const std::string& key);
    void set(const std::string& key, StoreValue value);
    bool remove(const std::string& key);
    void clear();
    bool empty() const;
    size_t size() const;
    const std::vector<std::pair<std::string, StoreValue>>& entries() const { return entries_; }
    bool operator==(const StoreMap& other) const;

private:
    std::vector<std::pair<std::string, StoreValue>> entries_;
};

// One value of a store: nothing, a Boolean, an integer, a number, a text,
// a byte array, a list or a map.
class StoreValue {
public:
    using Variant = std::variant<std::monostate, bool, int64_t, double, std::string, StoreBytes, StoreList, StoreMap>;

    StoreValue() = default;
    StoreValue(bool v) : value_(v) {}
    StoreValue(int v) : value_(static_cast<int64_t>(v)) {}
    StoreValue(int64_t v) : value_(v) {}
    StoreValue(double v) : value_(v) {}
    StoreValue(const char* v) : value_(std::string(v)) {}
    StoreValue(std::string v) : value_(std::move(v)) {}
    StoreValue(StoreBytes v) : value_(std::move(v)) {}
    StoreValue(StoreList v) : value_(std::move(v)) {}
    StoreValue(StoreMap v) : value_(std::move(v)) {}

    const Variant& variant() const { return value_; }
    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    template <class T> bool is() const { return std::holds_alternative<T>(value_); }
    // nullptr when the value is of another kind.
    template <class T> const T* get() const { return std::get_if<T>(&value_); }
    template <class T> T* get() { return std::get_if<T>(&value_); }
    bool operator==(const StoreValue& other) const { return value_ == other.value_; }

private:
    Variant value_;
};

// Defined here, where StoreValue is complete, as the entries' pair needs it.
inline void StoreMap::clear() { entries_.clear(); }
inline bool StoreMap::empty() const { return entries_.empty(); }
inline size_t StoreMap::size() const { return entries_.size(); }

// A named local key-value store of the application. open() reads the
// store's file; changes stay in memory until flush(), which writes the whole
// map atomically (a temporary file, synced, then renamed over the old one),
// so a crash at any moment leaves the old content or the new one. The file
// that a flush replaces is kept beside it as the previous version; when the
// current file is damaged (or is no regular file, or is larger than
// MAX_FILE_BYTES) that is traced and the previous version is read instead,
// else the store opens empty.
class LocalStore {
public:
    static constexpr size_t MAX_FILE_BYTES = 16 << 20;

    // Opens (and caches) the store of that name.
    static std::shared_ptr<LocalStore> open(const std::string& name);
    // Where store files live: $XDG_DATA_HOME/quor-escape (or
    // ~/.local/share/quor-escape, also when the variable holds a relative
    // path) unless set. Setting it forgets open stores.
    static void setDirectory(const std::string& directory);
    static std::string directory();

    // Told of every write that failed (a flush, or a file that clear could
    // not remove), on the caller's thread: the file's path and the reason.
    using FailureListener = std::function<void(const std::string& path, const std::string& reason)>;
    static void setFailureListener(FailureListener listener);

    const std::string& name() const { return name_; }
    StoreMap& data() { return data_; }
    const StoreMap& data() const { return data_; }

    // Writes the map; answers false (and traces) when writing failed.
    bool flush();
    // Empties the map and removes the store's files.
    void clear();

    // The encoding of a map in a store file (exposed for tests and fuzzing).
    static StoreBytes encode(const StoreMap& map);
    // Answers false for damaged input (including values nested deeper than
    // 64 lists or maps), leaving map empty.
    static bool decode(const StoreBytes& bytes, StoreMap& map);

    explicit LocalStore(std::string name);

private:
    std::string path() const;
    std::string previousPath() const;
    void read();
    static bool readFile(const std::string& path, StoreMap& map);
    void keepPrevious() const;
    // Traces what failed and tells the failure listener; answers false.
    bool failed(const std::string& what, const std::string& reason) const;

    std::string name_;
    StoreMap data_;
    // Whether the file at path() holds what was last read or written, and so
    // may become the previous version; a damaged one never does.
    bool fileIsGood_ = false;
};

}  // namespace platform
