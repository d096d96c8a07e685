#pragma once

#include <memory>
#include <mutex>

#include <SDL2/SDL.h>

#include "platform/Application.h"
#include "platform/Host.h"

namespace platform::sdl {

// The host of the desktop build: links, clipboard and message boxes through
// SDL, device facts from the locale settings and /proc, HTTP through
// libcurl on worker threads.
class SdlHost : public Host {
public:
    explicit SdlHost(SDL_Window* window);

    void openLink(const std::string& url) override;
    void setClipboardText(const std::string& text) override;
    void showAlert(const std::string& title, const std::string& message, const std::string& firstButton,
                   const std::string& secondButton, std::function<void(int)> onChoice) override;
    DeviceFacts deviceFacts() override;
    void keepAwake(bool on) override;
    void httpGet(const std::string& url, std::function<void(const HttpResult&)> onDone) override;

    // Where finished requests are delivered; nullptr stops delivery (before
    // the application goes while requests may still run).
    void setApplication(Application* application);

private:
    struct Delivery {
        std::mutex mutex;
        Application* application = nullptr;
    };

    SDL_Window* window_;
    std::shared_ptr<Delivery> delivery_ = std::make_shared<Delivery>();
};

}  // namespace platform::sdl
