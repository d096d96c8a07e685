#pragma once

#include <memory>

#include "export/objects/IFlippable.h"

// An invisible on/off flag of level logic; shown, hidden and tested like a sprite.
class StateBoolean : public IFlippable {
public:
    explicit StateBoolean(bool enabled = false) : enabled_(enabled) {}

    bool enabled() const override { return enabled_; }
    void setEnabled(bool value) override { enabled_ = value; }

private:
    bool enabled_;
};

using StateBooleanPtr = std::shared_ptr<StateBoolean>;
