#pragma once

// Anything with an enabled state that level logic can show, hide, toggle or test.
class IFlippable {
public:
    virtual ~IFlippable() = default;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool value) = 0;
};
