/*
 * Looks for a sound's file under three extensions in a fixed order and hands the first readable
 * one to the shared library.
 */
#include "sounds/SoundAssets.h"

#include "platform/Files.h"
#include "platform/SoundLibrary.h"
#include "platform/Trace.h"
#include "util/Platform.h"

void SoundAssets::registerSound(const std::string& name) {
    for (const char* extension : {".wav", ".mp3", ".ogg"}) {
        const std::string path = Platform::resolvePath("Sounds/" + name + extension);
        if (!platform::files::exists(path)) continue;
        // An existing file that cannot be read does not end the search; the next extension is
        // tried.
        if (auto bytes = platform::files::readBytes(path)) {
            platform::SoundLibrary::shared().registerSound(name, std::move(*bytes));
            return;
        }
    }
    platform::trace("Sound not found:", name);
}
