// The bare SDL reference for the window probes: a window and a renderer
// made as the game makes them, presenting one full-window picture.
//
//   BareWindow launch       prints "presented NS" (wall clock) at the first present, then exits
//   BareWindow loop SECONDS presents the picture 60 times a second and prints "cpu PERCENT fps N"
//   BareWindow memory       prints "peak MIB now MIB anon MIB" after the first present, then exits
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ProbeClock.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr Uint32 FRAME_MS = 16;

// A picture that covers the window, so that a present copies every pixel.
SDL_Texture* makePicture(SDL_Renderer* renderer) {
    std::vector<Uint32> pixels(size_t(WIDTH) * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) pixels[size_t(y) * WIDTH + x] = 0xFF000000 | Uint32(x % 256) << 16 | Uint32(y % 256) << 8;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, WIDTH, HEIGHT);
    if (texture) SDL_UpdateTexture(texture, nullptr, pixels.data(), WIDTH * 4);
    return texture;
}

void drawPicture(SDL_Renderer* renderer, SDL_Texture* picture) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    const bool loop = argc >= 3 && std::strcmp(argv[1], "loop") == 0;
    const bool memory = argc >= 2 && std::strcmp(argv[1], "memory") == 0;
    if (!loop && !memory && !(argc >= 2 && std::strcmp(argv[1], "launch") == 0)) {
        std::fprintf(stderr, "usage: BareWindow launch | loop SECONDS | memory\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    SDL_Texture* picture = renderer ? makePicture(renderer) : nullptr;
    if (!picture) return 1;
    drawPicture(renderer, picture);
    if (memory) probe::printMemory();
    else std::printf("presented %lld\n", static_cast<long long>(probe::wallNs()));
    if (loop) {
        const double seconds = std::atof(argv[2]);
        probe::CpuWindow window;
        int frames = 0;
        while (window.seconds() < seconds) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            const Uint32 start = SDL_GetTicks();
            drawPicture(renderer, picture);
            ++frames;
            const Uint32 spent = SDL_GetTicks() - start;
            if (spent < FRAME_MS) SDL_Delay(FRAME_MS - spent);
        }
        std::printf("cpu %.1f fps %.1f\n", window.percent(), frames / window.seconds());
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
