/*
 * Carries out the application's requests to the desktop. Message boxes block, so they are posted
 * to the application with copies of all they need, and their outcome is posted back in a second
 * step. Device facts are read afresh on each call from SDL, the environment and /proc. HTTP
 * requests go to the member that setApplication tells where to deliver results.
 */
#include "platform/sdl/SdlHost.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace platform::sdl {

namespace {

// "pt_BR.UTF-8" -> "pt-BR"; nothing for the C locale.
std::string tagFromLocaleName(std::string name) {
    // Cuts off the encoding and modifier: "de_DE@euro" becomes "de_DE", and "C.UTF-8" becomes "C",
    // which counts as no language. A name with neither stays whole.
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
    // SDL ends the list with an entry whose language is null; a null list gives no tags. Language
    // "pt" with country "BR" becomes "pt-BR", while "en" without a country stays "en".
    for (SDL_Locale* l = locales; l && l->language; ++l) {
        std::string tag = tagFromLocaleName(l->language);
        if (tag.empty()) continue;
        if (l->country) tag += std::string("-") + l->country;
        tags.push_back(tag);
    }
    // The list is a single allocation, so one call frees all its entries.
    SDL_free(locales);
    return tags;
}

// Linux reports the process id of an attached tracer in this file, and 0 when there is none. A
// file that cannot be read counts as no tracer.
bool tracerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The offset 10 is the length of "TracerPid:"; atol skips the blank space that follows.
        if (line.rfind("TracerPid:", 0) == 0) return std::atol(line.c_str() + 10) != 0;
    }
    return false;
}

}  // namespace

SdlHost::SdlHost(SDL_Window* window) : window_(window) {}

void SdlHost::openLink(const std::string& url) {
    // Failure is thrown to the caller, with SDL's reason in the message.
    if (SDL_OpenURL(url.c_str()) != 0) throw std::runtime_error("Cannot open link " + url + ": " + SDL_GetError());
}

void SdlHost::setClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void SdlHost::showAlert(const std::string& title, const std::string& message, const std::string& firstButton,
                        const std::string& secondButton, std::function<void(int)> onChoice) {
    // The box blocks, so it opens at the start of the next frame rather
    // than inside the caller; the choice comes one frame later again.
    SDL_Window* window = window_;
    // Captures the local window pointer instead of this, so the task does not depend on the host
    // still existing. The strings are copied as well, and the C pointers below point into those
    // copies.
    Application::shared().post([=] {
        // Escape chooses the first button too, so that no key can take the
        // second one (a rating prompt's "rate", say) by accident.
        SDL_MessageBoxButtonData buttons[2] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, firstButton.c_str()},
            {0, 1, secondButton.c_str()},
        };
        SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                               window,
                               title.c_str(),
                               message.c_str(),
                               2,
                               buttons,
                               nullptr};
        // Receives the id of the chosen button: 0 for the first, 1 for the second.
        int pressed = -1;
        // A box that cannot be shown, or is closed without a choice, chose nothing.
        if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0) return;
        Application::shared().post([onChoice, pressed] {
            if (onChoice) onChoice(pressed);
        });
    });
}

// Posted in two steps like showAlert, but onClosed runs even when the box could not be shown, so a
// caller waiting for it always goes on.
void SdlHost::showMessage(const std::string& title, const std::string& message, std::function<void()> onClosed) {
    SDL_Window* window = window_;
    Application::shared().post([=] {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window);
        Application::shared().post([onClosed] {
            // Calling an empty std::function would throw.
            if (onClosed) onClosed();
        });
    });
}

DeviceFacts SdlHost::deviceFacts() {
    DeviceFacts facts;
    facts.preferredLanguages = preferredLocales();
    // LANG decides the language tag, then the first preferred locale, then "en-US". With LANG "C"
    // and a preferred "de-DE" the tag is "de-DE".
    const char* lang = std::getenv("LANG");
    facts.languageTag = tagFromLocaleName(lang ? lang : "");
    if (facts.languageTag.empty()) {
        facts.languageTag = facts.preferredLanguages.empty() ? "en-US" : facts.preferredLanguages.front();
    }
    // The list is never left empty: with LANG "pt_BR.UTF-8" and no preferred locales it holds just
    // "pt-BR".
    if (facts.preferredLanguages.empty()) facts.preferredLanguages.push_back(facts.languageTag);
    facts.manufacturer = "Linux";
    facts.debuggerRunning = tracerAttached();
    return facts;
}

// SDL keeps a switch rather than a count, so the last call wins however many came before it.
void SdlHost::keepAwake(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlHost::httpGet(const std::string& url, size_t maxBodyBytes,
                      std::function<void(const HttpResult&)> onDone) {
    http_.get(url, maxBodyBytes, std::move(onDone));
}

void SdlHost::setApplication(Application* application) { http_.setApplication(application); }

}  // namespace platform::sdl
