#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/AdMediation.h"
#include "platform/Device.h"
#include "platform/Http.h"

namespace platform {

// What a backend provides beyond the portable code: the door to the host
// machine. Install one at start-up; the free functions of Links.h,
// Clipboard.h, Alert.h, Device.h, Http.h and AdMediation.h go through it.
class Host {
public:
    virtual ~Host() = default;
    virtual void openLink(const std::string& url) = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    virtual void showAlert(const std::string& title, const std::string& message, const std::string& firstButton,
                           const std::string& secondButton, std::function<void(int)> onChoice) = 0;
    virtual void showMessage(const std::string& title, const std::string& message, std::function<void()> onClosed) = 0;
    virtual DeviceFacts deviceFacts() = 0;
    virtual void keepAwake(bool on) = 0;
    // Must deliver onDone through Application::post, never synchronously,
    // and keep to the body limit of Http.h.
    virtual void httpGet(const std::string& url, size_t maxBodyBytes,
                         std::function<void(const HttpResult&)> onDone) = 0;
    // nullptr where the host has no ad-mediation service.
    virtual AdMediation* adMediation() = 0;
};

void installHost(std::shared_ptr<Host> host);
// The installed host; throws std::logic_error when none is installed.
Host& host();

}  // namespace platform
