/*
 * Plays the part of the device for headless runs: requests are recorded in public fields, and
 * replies come from values set beforehand. Callbacks are posted to the shared application instead
 * of being called inside the request, so callers see asynchronous replies.
 */
#include <stdexcept>
#include <utility>

#include "platform/headless/HeadlessPlatform.h"

namespace platform::headless {

void HeadlessHost::openLink(const std::string& url) {
    // A refused link throws before it is recorded, so `openedLinks` holds only accepted ones.
    if (refuseLinks) throw std::runtime_error("cannot open link " + url);
    openedLinks.push_back(url);
}

void HeadlessHost::setClipboardText(const std::string& text) { clipboard = text; }

void HeadlessHost::showAlert(const std::string& title, const std::string&, const std::string&, const std::string&,
                             std::function<void(int)> onChoice) {
    alerts.push_back(title);
    int answer = 0;
    if (!alertAnswers.empty()) {
        // The answer is taken when the alert is shown, not when its callback runs, so alerts shown
        // back to back get their answers in that order.
        answer = alertAnswers.front();
        alertAnswers.erase(alertAnswers.begin());
    }
    Application::shared().post([onChoice = std::move(onChoice), answer] {
        if (onChoice) onChoice(answer);
    });
}

void HeadlessHost::showMessage(const std::string& title, const std::string& message, std::function<void()> onClosed) {
    alerts.push_back(title);
    messages.push_back(message);
    Application::shared().post([onClosed = std::move(onClosed)] {
        if (onClosed) onClosed();
    });
}

void HeadlessHost::httpGet(const std::string& url, size_t maxBodyBytes,
                           std::function<void(const HttpResult&)> onDone) {
    requestedUrls.push_back(url);
    // Once `useNetwork()` has been called, `httpResponder` is no longer asked.
    if (network_) {
        network_->get(url, maxBodyBytes, std::move(onDone));
        return;
    }
    HttpResult result;
    if (httpResponder) {
        result = httpResponder(url);
    } else {
        result.error = "no network";
    }
    // The limit is inclusive: with 10 allowed, a body of 10 bytes passes and one of 11 turns the
    // whole result into a failure without a body.
    if (result.body.size() > maxBodyBytes) result = HttpResult{false, 0, "", "reply too long"};
    Application::shared().post([onDone = std::move(onDone), result = std::move(result)] {
        if (onDone) onDone(result);
    });
}

void HeadlessHost::useNetwork(double timeoutSeconds) {
    network_ = std::make_unique<CurlHttp>(timeoutSeconds);
    network_->setApplication(&Application::shared());
}

}  // namespace platform::headless
