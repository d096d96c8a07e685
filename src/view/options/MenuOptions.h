#pragma once

#include <memory>

#include "view/options/Options.h"

// The options opened from the cover: one centred Rate Now button.
class MenuOptions : public Options {
public:
    explicit MenuOptions(std::shared_ptr<IMenuRoot> menu);
};
