/*
 * Routes the platform's free functions to the one installed Host, so callers need not know the
 * backend. A host must be installed before any forwarding function is called, or host() throws;
 * the garbage collection request does nothing and needs none.
 */
#include "platform/Host.h"

#include <stdexcept>
#include <utility>

#include "platform/AdMediation.h"
#include "platform/Alert.h"
#include "platform/Clipboard.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Links.h"

namespace platform {

namespace {

std::shared_ptr<Host> installedHost;

}  // namespace

// Replaces the previous host and drops this reference to it, so a reference obtained earlier from
// host() may dangle. Installing nullptr makes later host() calls throw.
void installHost(std::shared_ptr<Host> host) { installedHost = std::move(host); }

Host& host() {
    if (!installedHost) throw std::logic_error("no Host installed");
    return *installedHost;
}

void openLink(const std::string& url) { host().openLink(url); }

void setClipboardText(const std::string& text) { host().setClipboardText(text); }

void showMessage(const std::string& title, const std::string& message, std::function<void()> onClosed) {
    host().showMessage(title, message, std::move(onClosed));
}

void showAlert(const std::string& title, const std::string& message, const std::string& firstButton,
               const std::string& secondButton, std::function<void(int)> onChoice) {
    host().showAlert(title, message, firstButton, secondButton, std::move(onChoice));
}

DeviceFacts deviceFacts() { return host().deviceFacts(); }

void keepAwake(bool on) { host().keepAwake(on); }

void requestGarbageCollection() {}

// The body limit comes last here so that it can have a default, but second in Host's method.
void httpGet(const std::string& url, std::function<void(const HttpResult&)> onDone, size_t maxBodyBytes) {
    host().httpGet(url, maxBodyBytes, std::move(onDone));
}

AdMediation* adMediation() { return host().adMediation(); }

}  // namespace platform
