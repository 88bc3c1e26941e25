// The desktop renderer on a machine without a GPU: SDL's software renderer drawing into an
// offscreen window of 540 x 960, as the window game does under a virtual display.
//   - the largest level, once its board has settled, redrawn in full every frame;
//   - a bare SDL loop that only clears and presents (the floor any frame costs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "PlayScene.h"
#include "platform/Viewport.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// An offscreen window with the software renderer, as the host opens it without a GPU.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Window() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the host sets it
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, 0);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) throw std::runtime_error(SDL_GetError());
    }
    ~Window() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

void BM_LargestLevelFullRedraw(benchmark::State& state) {
    Window win;
    eng::SdlRenderer draw(win.renderer, eng::UiFontFile());
    eng::DrawList list;
    bench::PlayScene scene(kWidth, kHeight, true, [] {});
    eng::SyncViewport(scene.engine, kWidth, kHeight);
    list.Build(scene.engine, kWidth, kHeight);
    draw.Draw(list);  // textures and text loaded before measuring
    for (auto _ : state) {
        draw.Draw(list);
        SDL_RenderPresent(win.renderer);
    }
    state.counters["level"] = scene.level;
    state.counters["items"] = static_cast<double>(list.items().size());
    state.counters["calls"] = draw.lastBatchCount();
}
BENCHMARK(BM_LargestLevelFullRedraw)->Unit(benchmark::kMillisecond);

void BM_BareClearAndPresent(benchmark::State& state) {
    Window win;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(win.renderer, 40, 40, 60, 255);
        SDL_RenderClear(win.renderer);
        SDL_RenderPresent(win.renderer);
    }
}
BENCHMARK(BM_BareClearAndPresent)->Unit(benchmark::kMillisecond);

}  // namespace
