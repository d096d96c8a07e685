#pragma once

#include "export/ExporterSupportSound.h"

// The sound table that every level passes last, after its own: item
// selection, pick-ups, diamonds and the level's completion.
class SoundsCommon : public ExporterSupportSound {
public:
    SoundsCommon();
};
