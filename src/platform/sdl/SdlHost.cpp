#include "platform/sdl/SdlHost.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <curl/curl.h>

namespace platform::sdl {

namespace {

constexpr long HTTP_TIMEOUT_SECONDS = 10;

// "pt_BR.UTF-8" -> "pt-BR"; nothing for the C locale.
std::string tagFromLocaleName(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {};
    for (char& c : name) {
        if (c == '_') c = '-';
    }
    return name;
}

std::vector<std::string> preferredLocales() {
    std::vector<std::string> tags;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    for (SDL_Locale* l = locales; l && l->language; ++l) {
        std::string tag = tagFromLocaleName(l->language);
        if (tag.empty()) continue;
        if (l->country) tag += std::string("-") + l->country;
        tags.push_back(tag);
    }
    SDL_free(locales);
    return tags;
}

bool tracerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) return std::atol(line.c_str() + 10) != 0;
    }
    return false;
}

size_t appendBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

HttpResult fetch(const std::string& url) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot start a request";
        return result;
    }
    char message[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, HTTP_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, HTTP_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.ok = true;
        result.status = static_cast<int>(status);
    } else {
        result.body.clear();
        result.error = message[0] ? message : curl_easy_strerror(code);
    }
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace

SdlHost::SdlHost(SDL_Window* window) : window_(window) { curl_global_init(CURL_GLOBAL_DEFAULT); }

void SdlHost::openLink(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) throw std::runtime_error("Cannot open link " + url + ": " + SDL_GetError());
}

void SdlHost::setClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void SdlHost::showAlert(const std::string& title, const std::string& message, const std::string& firstButton,
                        const std::string& secondButton, std::function<void(int)> onChoice) {
    // The box blocks, so it opens at the start of the next frame rather
    // than inside the caller; the choice comes one frame later again.
    SDL_Window* window = window_;
    Application::shared().post([=] {
        SDL_MessageBoxButtonData buttons[2] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, firstButton.c_str()},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, secondButton.c_str()},
        };
        SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                               window,
                               title.c_str(),
                               message.c_str(),
                               2,
                               buttons,
                               nullptr};
        int pressed = -1;
        // A box that cannot be shown, or is closed, counts as the second button.
        if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0) pressed = 1;
        Application::shared().post([onChoice, pressed] {
            if (onChoice) onChoice(pressed);
        });
    });
}

DeviceFacts SdlHost::deviceFacts() {
    DeviceFacts facts;
    facts.preferredLanguages = preferredLocales();
    const char* lang = std::getenv("LANG");
    facts.languageTag = tagFromLocaleName(lang ? lang : "");
    if (facts.languageTag.empty()) {
        facts.languageTag = facts.preferredLanguages.empty() ? "en-US" : facts.preferredLanguages.front();
    }
    if (facts.preferredLanguages.empty()) facts.preferredLanguages.push_back(facts.languageTag);
    facts.manufacturer = "Linux";
    facts.debuggerRunning = tracerAttached();
    return facts;
}

void SdlHost::keepAwake(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlHost::httpGet(const std::string& url, std::function<void(const HttpResult&)> onDone) {
    std::thread([delivery = delivery_, url, onDone = std::move(onDone)] {
        HttpResult result = fetch(url);
        std::lock_guard lock(delivery->mutex);
        if (delivery->application)
            delivery->application->post([onDone, result] {
                if (onDone) onDone(result);
            });
    }).detach();
}

void SdlHost::setApplication(Application* application) {
    std::lock_guard lock(delivery_->mutex);
    delivery_->application = application;
}

}  // namespace platform::sdl
