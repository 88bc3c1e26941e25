// The yardstick for the window game: a bare SDL2 program set up as the game's host sets itself
// up on a machine without a GPU (SDL's software renderer, a 540 x 960 window, the sound device
// opened after the first frame), which only clears and presents.
//   bare_sdl --exit-after-first-frame   prints the time from process start to the first frame
//   bare_sdl --seconds S                clears and presents 60 times a second for S seconds
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const auto kProcessStart = std::chrono::steady_clock::now();
}

int main(int argc, char** argv) {
    bool firstFrameOnly = false;
    double seconds = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--exit-after-first-frame") == 0) firstFrameOnly = true;
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 end = SDL_GetPerformanceCounter() + Uint64(seconds * double(freq));
    for (long frame = 0;; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_QUIT) return 0;
        SDL_SetRenderDrawColor(renderer, 40, 40, 60, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (frame == 0) {
            if (firstFrameOnly) {
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - kProcessStart)
                                      .count();
                std::printf("first frame presented %.1f ms after process start\n", ms);
                return 0;
            }
            SDL_InitSubSystem(SDL_INIT_AUDIO);
        }
        if (start >= end) break;
        const double rest = 1.0 / 60 - double(SDL_GetPerformanceCounter() - start) / double(freq);
        if (rest > 0.001) SDL_Delay(Uint32(rest * 1000));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
