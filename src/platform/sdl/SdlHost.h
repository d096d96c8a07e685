#pragma once

#include <SDL2/SDL.h>

#include "platform/Application.h"
#include "platform/CurlHttp.h"
#include "platform/Host.h"

namespace platform::sdl {

// The host of the desktop build: links, clipboard and message boxes through
// SDL, device facts from the locale settings and /proc, HTTP through
// libcurl on worker threads, and no ad-mediation service.
class SdlHost : public Host {
public:
    explicit SdlHost(SDL_Window* window);

    void openLink(const std::string& url) override;
    void setClipboardText(const std::string& text) override;
    void showAlert(const std::string& title, const std::string& message, const std::string& firstButton,
                   const std::string& secondButton, std::function<void(int)> onChoice) override;
    void showMessage(const std::string& title, const std::string& message, std::function<void()> onClosed) override;
    DeviceFacts deviceFacts() override;
    void keepAwake(bool on) override;
    void httpGet(const std::string& url, size_t maxBodyBytes,
                 std::function<void(const HttpResult&)> onDone) override;
    AdMediation* adMediation() override { return nullptr; }

    // Where finished requests are delivered; nullptr stops delivery (before
    // the application goes while requests may still run).
    void setApplication(Application* application);

private:
    SDL_Window* window_;
    CurlHttp http_;
};

}  // namespace platform::sdl
