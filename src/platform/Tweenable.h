#pragma once

#include <string_view>

namespace platform {

// Anything whose numeric properties the tween engine can animate by name.
class Tweenable {
public:
    virtual ~Tweenable() = default;
    // Answer false for a property the object does not have.
    virtual bool getNumber(std::string_view property, double& value) const = 0;
    virtual bool setNumber(std::string_view property, double value) = 0;
};

}  // namespace platform
