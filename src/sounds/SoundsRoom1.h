#pragma once

#include "export/ExporterSupportSound.h"

// Level 1's sounds: the chest, the walk between scenes, the dials, the
// window, the horse, the well and the guide's clicks.
class SoundsRoom1 : public ExporterSupportSound {
public:
    SoundsRoom1();
};
