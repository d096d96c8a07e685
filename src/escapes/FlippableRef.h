#pragma once

#include <memory>
#include <vector>

#include "export/objects/IFlippable.h"
#include "export/objects/InteractiveSprite.h"

// How a building block keeps a flippable that it acts on later: a sprite
// weakly (its document keeps it, and the block's handler hangs on a sprite,
// which must not keep its own document alive), a state flag strongly (the
// block may be its only owner).
class FlippableRef {
public:
    FlippableRef(const std::shared_ptr<IFlippable>& flippable) {  // NOLINT: lists convert entry by entry
        if (std::dynamic_pointer_cast<InteractiveSprite>(flippable)) weak_ = flippable;
        else strong_ = flippable;
    }

    // Null once a sprite's document is gone.
    std::shared_ptr<IFlippable> lock() const { return strong_ ? strong_ : weak_.lock(); }

    static std::vector<FlippableRef> list(const std::vector<std::shared_ptr<IFlippable>>& flippables) {
        return {flippables.begin(), flippables.end()};
    }

private:
    std::weak_ptr<IFlippable> weak_;
    std::shared_ptr<IFlippable> strong_;
};
