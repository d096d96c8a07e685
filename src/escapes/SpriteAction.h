#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "export/objects/InteractiveSprite.h"
#include "util/Utility.h"

// The action of a block that hands over the tapped sprite: a callback that
// takes the sprite or takes nothing; missing (null or an empty function) is
// allowed and runs nothing.
class SpriteAction {
public:
    SpriteAction() = default;
    SpriteAction(std::nullptr_t) {}  // NOLINT: null stands for no action
    template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, SpriteAction> &&
                                               !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t>>>
    SpriteAction(F callback) {  // NOLINT: any callback converts
        if (utility_detail::isMissing(callback)) return;
        run_ = [callback = std::move(callback)](const InteractiveSpritePtr& sprite) {
            Utility::execute(callback, sprite);
        };
    }

    explicit operator bool() const { return static_cast<bool>(run_); }
    void operator()(const InteractiveSpritePtr& sprite) const {
        if (run_) run_(sprite);
    }

private:
    std::function<void(const InteractiveSpritePtr&)> run_;
};
