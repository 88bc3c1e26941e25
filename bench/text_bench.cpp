// A coin counter rolling up: each step is a new string, rendered once and then drawn from the
// cache. What one new string costs, set by the font as it comes and in tabular digits (every
// digit rendered on its own and painted into one surface), with the counter's outline.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/sdl/SdlHost.h"
#include "platform/sdl/TextCache.h"

namespace {

void BM_NewCounterString(benchmark::State& state) {
    const bool tabular = state.range(0) != 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) throw std::runtime_error(SDL_GetError());
    {
        eng::TextCache cache(renderer, eng::UiFontFile());
        cache.Get("0", 46, 4, eng::TextCache::Align::Center, tabular);  // the fonts opened
        int n = 100000;
        for (auto _ : state) {
            // The counter's size on a 540 x 960 window (46 units at half scale) with its outline.
            benchmark::DoNotOptimize(
                cache.Get(std::to_string(n++), 23, 2, eng::TextCache::Align::Center, tabular));
            cache.EndFrame();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_NewCounterString)->Arg(0)->Arg(1)->ArgName("tabular");

}  // namespace
