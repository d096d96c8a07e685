#pragma once

#include <memory>

#include "view/options/Options.h"

// The options opened over a running level: Main Menu and Rate Now.
class InGameOptions : public Options {
public:
    explicit InGameOptions(std::shared_ptr<IMenuRoot> menu);
};
