#pragma once

#include "platform/display/BitmapData.h"

// An opaque colour image combined with a separate mask: the mask's red
// channel becomes the alpha. Without a colour image the result is white in
// the mask's shape. Neither source is changed.
class MaskedBitmapData : public platform::BitmapData {
public:
    MaskedBitmapData(const platform::BitmapData* color, const platform::BitmapData& mask);
};
