#pragma once

#include <string>
#include <vector>

namespace platform {

struct DeviceFacts {
    std::vector<std::string> preferredLanguages;  // "en-US", "pt-BR", ... most wanted first
    std::string languageTag;                      // "en-US"
    std::string manufacturer;                     // a text such as "Linux"; "Android ..." on Android
    bool debuggerRunning = false;
};

DeviceFacts deviceFacts();
// Keeps the screen from dimming while the game runs.
void keepAwake(bool on);
// Asks for a garbage collection now; a no-op where memory is not collected.
void requestGarbageCollection();

}  // namespace platform
