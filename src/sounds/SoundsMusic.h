#pragma once

#include "export/ExporterSupportSound.h"

// The menus' music: registers the background loop. The root plays it by name.
class SoundsMusic : public ExporterSupportSound {
public:
    static constexpr const char* MUSIC_BACKGROUND = "Music_Background";

    SoundsMusic();
};
