// The desktop renderer on a machine without a GPU: SDL's software renderer drawing into an
// offscreen window of 540 x 960, as the window game does under a virtual display.
//   - level 20, once its board has settled, redrawn in full every frame;
//   - a frame of that level as the window runs it (update, draw list, what changed drawn and
//     presented): still, and with the star bar draining;
//   - the spin wheel turning and the star chest's light turning, as their popups show them;
//   - a bare SDL loop that only clears and presents (the floor any frame costs);
//   - resizing a picture of the spin wheel's size to sizes a popup scaling in passes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlayScene.h"
#include "layout/LongLivedServices.h"
#include "layout/RewardShowcase.h"
#include "platform/UI.h"
#include "platform/Viewport.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/Resample.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlRenderer.h"
#include "play/StarGroup.h"
#include "rewards/SpinPopup.h"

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

void BM_Level20FullRedraw(benchmark::State& state) {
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
BENCHMARK(BM_Level20FullRedraw)->Unit(benchmark::kMillisecond);

// One window frame: update, draw list, the changed areas drawn and presented; the pixels drawn.
long WindowFrame(Window& win, eng::SdlRenderer& draw, eng::DrawList& list, eng::Engine& engine,
                 bool full) {
    eng::StepFrame(engine, kWidth, kHeight, bench::kFrame);
    list.Build(engine, kWidth, kHeight);
    std::vector<SDL_Rect> rects;
    long pixels = 0;
    for (const eng::PixelRect& r : draw.DrawChanges(list, full)) {
        rects.push_back({r.x, r.y, r.w, r.h});
        pixels += r.Area();
    }
    SDL_RenderFlush(win.renderer);
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(win.window, rects.data(), int(rects.size()));
    return pixels;
}

void WindowFrames(benchmark::State& state, bool drainBar) {
    Window win;
    eng::SdlRenderer draw(win.renderer, eng::UiFontFile());
    eng::DrawList list;
    bench::PlayScene scene(kWidth, kHeight, true, [] {});
    eng::SyncViewport(scene.engine, kWidth, kHeight);
    list.Build(scene.engine, kWidth, kHeight);
    draw.DrawChanges(list, true);
    StarGroup* stars = scene.engine.FindObjectOfType<StarGroup>();
    if (drainBar && (!stars || !stars->imgProgress)) {
        state.SkipWithError("the play scene shows no star bar");
        return;
    }
    long pixels = 0;
    for (auto _ : state) {
        if (drainBar)  // as the countdown drains it: a little less every frame
            stars->imgProgress->fillAmount = stars->imgProgress->fillAmount > 0.01f
                                                 ? stars->imgProgress->fillAmount - 0.001f
                                                 : 1;
        pixels += WindowFrame(win, draw, list, scene.engine, false);
    }
    state.counters["pixels"] =
        benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
}

void BM_Level20StillFrame(benchmark::State& state) {
    WindowFrames(state, false);
}
BENCHMARK(BM_Level20StillFrame)->Unit(benchmark::kMillisecond);

void BM_Level20StarBarFrame(benchmark::State& state) {
    WindowFrames(state, true);
}
BENCHMARK(BM_Level20StarBarFrame)->Unit(benchmark::kMillisecond);

// A reward popup opened by itself over the play background, as `--scene Showcase/NAME` shows
// it, after `settle` seconds of frames drawn as the window draws them.
struct PopupScene {
    std::unique_ptr<eng::PrefsStore> prefs = eng::PrefsStore::InMemory();
    eng::Engine engine;
    PopupScene(const char* popup) {
        eng::Log::SetEnabled(false);
        Config::ResetRunTimeState();
        Config::Bind(prefs.get());
        LoadPlayerState();
        eng::Random::Seed(1);
        RegisterGameScenes(engine);
        engine.input.screenWidth = kWidth;
        engine.input.screenHeight = kHeight;
        engine.onSceneLoaded.push_back(FitNewScene);
        CreateLongLivedServices(engine);
        engine.LoadSceneImmediate(std::string(kShowcasePrefix) + popup);
    }
    ~PopupScene() { Config::Bind(nullptr); }
};

// Frames of a popup's scene as the window draws them; `each` runs before every measured one.
template <class F>
void PopupFrames(benchmark::State& state, const char* popup, double settle, F&& each) {
    Window win;
    eng::SdlRenderer draw(win.renderer, eng::UiFontFile());
    eng::DrawList list;
    PopupScene scene(popup);
    eng::SyncViewport(scene.engine, kWidth, kHeight);
    auto frame = [&](bool full) { return WindowFrame(win, draw, list, scene.engine, full); };
    frame(true);
    for (int i = 0; i < int(settle * 60); ++i) frame(false);
    long pixels = 0;
    for (auto _ : state) {
        each(scene.engine);
        pixels += frame(false);
    }
    state.counters["pixels"] =
        benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
    state.counters["calls"] = draw.lastBatchCount();
}

// The wheel turned a little further every frame (not a multiple of its slots' 45 degrees), its
// light, slots, hub and pointer still.
void BM_SpinWheelTurningFrame(benchmark::State& state) {
    PopupFrames(state, "SpinPopup", 3, [](eng::Engine&) {
        if (!SpinPopup::instance || !SpinPopup::instance->spinObj) return;
        eng::Transform& wheel = SpinPopup::instance->spinObj->transform();
        wheel.SetLocalEulerAngles({0, 0, std::fmod(wheel.localEulerAngles().z + 7.3f, 360.0f)});
    });
}
BENCHMARK(BM_SpinWheelTurningFrame)->Unit(benchmark::kMillisecond);

// The star chest once its show has played: the light turning behind it, sparkles flying.
void BM_ChestShowFrame(benchmark::State& state) {
    PopupFrames(state, "ChestPopup", 7, [](eng::Engine&) {});
}
BENCHMARK(BM_ChestShowFrame)->Unit(benchmark::kMillisecond);

void BM_BareClearAndPresent(benchmark::State& state) {
    Window win;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(win.renderer, 40, 40, 60, 255);
        SDL_RenderClear(win.renderer);
        SDL_RenderPresent(win.renderer);
    }
}
BENCHMARK(BM_BareClearAndPresent)->Unit(benchmark::kMillisecond);

// A square picture of side range(0), with soft edges and see-through parts, resized to range(1).
void BM_Resample(benchmark::State& state) {
    const int n = int(state.range(0)), m = int(state.range(1));
    std::vector<uint32_t> src(size_t(n) * n);
    uint32_t seed = 1;
    for (uint32_t& p : src) {
        seed = seed * 1664525u + 1013904223u;
        p = seed >> 8 | (seed & 0x8000 ? 0xff000000u : seed << 24);
    }
    for (auto _ : state) benchmark::DoNotOptimize(eng::ResamplePixels(src.data(), n, n, n, m, m));
    state.counters["Mpx"] = benchmark::Counter(
        double(n) * n, benchmark::Counter::kIsIterationInvariantRate, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Resample)
    ->Args({912, 446})
    ->Args({912, 512})
    ->Args({456, 446})
    ->Args({640, 500})
    ->Args({240, 300})
    ->Unit(benchmark::kMillisecond);

}  // namespace
