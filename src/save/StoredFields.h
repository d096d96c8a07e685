#pragma once

#include <stdexcept>
#include <string>

#include "platform/LocalStore.h"

// Readers of a stored record: outside input, so every shape is checked.
namespace stored {

// A field that is missing or of the wrong kind; reading stops there.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& message) : std::runtime_error(message) {}
};

const platform::StoreMap& map(const platform::StoreValue& value, const std::string& what);
const platform::StoreList& list(const platform::StoreMap& map, const std::string& key);
// A missing or non-Boolean value reads as false.
bool boolean(const platform::StoreMap& map, const std::string& key);
bool boolean(const platform::StoreList& list, size_t index);
// An integer from 0 to maximum.
int count(const platform::StoreMap& map, const std::string& key, int maximum);
platform::StoreList booleans(const std::vector<bool>& values);

}  // namespace stored
