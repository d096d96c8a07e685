#include "platform/sdl/SdlPlatform.h"

#include <malloc.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include <SDL2/SDL.h>

#include "platform/Application.h"
#include "platform/SoundLibrary.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/WindowPresenter.h"

namespace platform::sdl {

namespace {

constexpr Uint64 FRAME_MS = 16;

// The key code the game knows for a key press, or 0.
int keyCodeOf(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_ESCAPE: return KeyboardEvent::BACK;
        case SDLK_HOME: return KeyboardEvent::HOME;
        case SDLK_END: return KeyboardEvent::END;
        case SDLK_DELETE: {
            // A lone Delete is too easy to hit by accident.
            bool chord = (key.keysym.mod & KMOD_CTRL) && (key.keysym.mod & KMOD_SHIFT);
            return chord ? KeyboardEvent::DELETE : 0;
        }
        default: return 0;
    }
}

class MainLoop {
public:
    MainLoop(SDL_Window* window, WindowPresenter& presenter, Application& application,
             std::function<void()> onPresented)
        : window_(window), presenter_(presenter), application_(application), onPresented_(std::move(onPresented)) {}

    void run() {
        syncStageSize();
        while (handleEvents() && !application_.quitStatus()) {
            Uint64 frameStart = SDL_GetTicks64();
            application_.runFrame(static_cast<double>(frameStart));
            // A frame is drawn only when something shown has changed (or the
            // window asked for it), so a still screen costs next to nothing.
            bool asked = stage().takeInvalidation();
            if (asked || stage().version() != drawnVersion_) draw(asked);
            Uint64 spent = SDL_GetTicks64() - frameStart;
            if (spent < FRAME_MS) SDL_Delay(static_cast<Uint32>(FRAME_MS - spent));
        }
    }

private:
    Stage& stage() { return *application_.stage(); }

    // Window coordinates to stage pixels, which differ on high-DPI screens.
    Point stagePoint(int x, int y) {
        int windowWidth = 1, windowHeight = 1;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        SDL_Point pixels = presenter_.outputSize();
        return {x * double(pixels.x) / std::max(windowWidth, 1), y * double(pixels.y) / std::max(windowHeight, 1)};
    }

    // Answers false when the application should end.
    bool handleEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return false;
            handle(event);
        }
        return true;
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_WINDOWEVENT: handleWindow(event.window); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: handleButton(event.button); break;
            case SDL_MOUSEMOTION: stage().injectPointerMove(stagePoint(event.motion.x, event.motion.y)); break;
            case SDL_KEYDOWN:
                if (int code = event.key.repeat ? 0 : keyCodeOf(event.key)) handleKey(code);
                break;
            default: break;
        }
    }

    // A Back key that the game leaves to the device sends the application
    // to the background, as a phone does.
    void handleKey(int code) {
        bool consumed = stage().injectKeyDown(code);
        if (code == KeyboardEvent::BACK && !consumed) SDL_MinimizeWindow(window_);
    }

    void handleButton(const SDL_MouseButtonEvent& button) {
        Point point = stagePoint(button.x, button.y);
        bool pressed = button.type == SDL_MOUSEBUTTONDOWN;
        if (button.button == SDL_BUTTON_LEFT && pressed) stage().injectTouchDown(point);
        if (button.button == SDL_BUTTON_LEFT && !pressed) stage().injectPointerUp(point);
        if (button.button == SDL_BUTTON_RIGHT && pressed) stage().injectSecondaryClick(point);
    }

    void handleWindow(const SDL_WindowEvent& window) {
        switch (window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: application_.setActive(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: application_.setActive(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: syncStageSize(); break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED: stage().invalidate(); break;
            default: break;
        }
    }

    // The stage is what the window shows, in pixels.
    void syncStageSize() {
        SDL_Point size = presenter_.outputSize();
        if (size.x != stage().stageWidth() || size.y != stage().stageHeight()) stage().resize(size.x, size.y);
        stage().invalidate();
    }

    void draw(bool whole) {
        drawnVersion_ = stage().version();
        presenter_.present(stage(), stage().localMatrix(), whole);
        if (onPresented_) onPresented_();
    }

    SDL_Window* window_;
    WindowPresenter& presenter_;
    Application& application_;
    std::function<void()> onPresented_;
    uint64_t drawnVersion_ = 0;
};

// Without a display SDL falls back to drivers that draw nowhere; the game
// would run on unseen. They count only when asked for by name.
bool drawsNowhere() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    return invisible && !(asked && SDL_strstr(asked, driver));
}

// Runs the application in an open window; answers the exit status.
int runInWindow(SDL_Window* window, const WindowOptions& options, const std::function<void(Stage&)>& start) {
    auto host = std::make_shared<SdlHost>(window);
    installHost(host);
    std::shared_ptr<SdlAudio> audio = SdlAudio::open();
    if (audio) SoundLibrary::shared().setOutput(audio);
    int status = 0;
    {
        int width = 0, height = 0;
        SDL_GetWindowSizeInPixels(window, &width, &height);
        Application application(width, height);
        host->setApplication(&application);
        try {
            // The game starts first, so that its content decodes on worker
            // threads while the renderer, the slowest part of a window, is made.
            if (start) start(*application.stage());
            std::unique_ptr<WindowPresenter> presenter = WindowPresenter::create(window);
            if (!presenter) throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
            MainLoop(window, *presenter, application, options.onPresented).run();
            status = application.quitStatus().value_or(0);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "%s\n", failure.what());
            status = 1;
        }
        host->setApplication(nullptr);
    }
    SoundLibrary::shared().setOutput(nullptr);
    installHost(nullptr);
    return status;
}

// Pictures are decoded on worker threads into blocks of megabytes. The
// allocator's threshold for mapping a block on its own rises past such a
// size once one is freed, and from then on the blocks come from the
// threads' arenas, which keep what is freed: the decoding buffers of every
// bundle would stay resident beside the pictures. A fixed threshold gives
// every large block back to the system when it is freed.
void returnLargeBlocksWhenFreed() {
    constexpr int LARGE_BLOCK = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
}

// Each decoding thread would otherwise get a heap of its own, whose small
// freed blocks stay resident beside the others' after the thread is gone
// (some 5 MiB in the largest level); the threads allocate little besides
// their pixels, which are large blocks, so one heap costs them no time.
void oneHeapForEveryThread() { mallopt(M_ARENA_MAX, 1); }

}  // namespace

int runApplication(const WindowOptions& options, const std::function<void(Stage&)>& start) {
    returnLargeBlocksWhenFreed();
    oneHeapForEveryThread();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Cannot start the video system: %s\n", SDL_GetError());
        return 1;
    }
    if (drawsNowhere()) {
        std::fprintf(stderr, "Cannot open the window: no display found (is DISPLAY or WAYLAND_DISPLAY set?)\n");
        SDL_Quit();
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "Cannot open the window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    int status = runInWindow(window, options, start);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace platform::sdl
