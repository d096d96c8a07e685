#pragma once

#include <optional>

#include "platform/display/Geometry.h"

// The data record of a piece that the swap puzzle or the shuffle lays out:
// its home slot (-1 for the shuffle, which has none), the slot where it
// stands now, and its own and its hit area's positions when it was recorded.
struct SwapPieceData {
    int correct = -1;
    int current = 0;
    double originalX = 0;
    double originalY = 0;
    std::optional<platform::Point> originalHitArea;
};
