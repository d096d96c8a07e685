/*
 * Turns loosely typed stored values into checked C++ ones. Structure and numbers are strict:
 * map(), list() and count() throw FieldError, while Booleans fall back to false. The maps and
 * lists returned are references into the caller's data, so they must not outlive it.
 */
#include "save/StoredFields.h"

namespace stored {

const platform::StoreMap& map(const platform::StoreValue& value, const std::string& what) {
    const auto* result = value.get<platform::StoreMap>();
    if (!result) throw FieldError(what + " is not a map");
    return *result;
}

const platform::StoreList& list(const platform::StoreMap& map, const std::string& key) {
    const platform::StoreValue* value = map.find(key);
    const auto* result = value ? value->get<platform::StoreList>() : nullptr;
    if (!result) throw FieldError(key + " is not a list");
    return *result;
}

bool boolean(const platform::StoreMap& map, const std::string& key) {
    const platform::StoreValue* value = map.find(key);
    const bool* result = value ? value->get<bool>() : nullptr;
    return result && *result;
}

// An index past the end also reads as false, so a stored list shorter than its count is filled up
// with false.
bool boolean(const platform::StoreList& list, size_t index) {
    const bool* result = index < list.size() ? list[index].get<bool>() : nullptr;
    return result && *result;
}

int count(const platform::StoreMap& map, const std::string& key, int maximum) {
    const platform::StoreValue* value = map.find(key);
    const int64_t* result = value ? value->get<int64_t>() : nullptr;
    // Compared as 64-bit before narrowing, so a huge stored number cannot wrap into range; maximum
    // itself is accepted.
    if (!result || *result < 0 || *result > maximum) throw FieldError(key + " is missing or out of range");
    return static_cast<int>(*result);
}

platform::StoreList booleans(const std::vector<bool>& values) {
    platform::StoreList result;
    result.reserve(values.size());
    for (bool value : values) result.emplace_back(value);
    return result;
}

}  // namespace stored
