// One frame of the menu with the level list open while it scrolls through all 1000 levels: the
// engine's update (the grid recycling and binding its cells) plus building the draw list through
// the null renderer, as the window runs it minus the GPU.
#include <benchmark/benchmark.h>

#include <memory>

#include "PlayScene.h"
#include "layout/GameBoot.h"
#include "layout/GameScenes.h"
#include "layout/LongLivedServices.h"
#include "platform/PrefsStore.h"
#include "platform/sdl/NullRenderer.h"
#include "shell/BasicGridAdapter.h"
#include "shell/LevelPopup.h"
#include "shell/MenuManager.h"
#include "ui/ScreenFitting.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
using bench::kFrame;

void BM_LevelListScrollFrame(benchmark::State& state) {
    auto prefs = eng::PrefsStore::InMemory();
    eng::Log::SetEnabled(false);
    Config::ResetRunTimeState();
    Config::Bind(prefs.get());
    prefs->SetInt("CURR_LEVEL", 1000);  // every cell passed: numbers and stars drawn
    prefs->SetInt("iap_qv_starter_bundle", 1);
    LoadPlayerState();
    {
        eng::Engine engine;
        engine.input.screenWidth = kWidth;
        engine.input.screenHeight = kHeight;
        engine.onSceneLoaded.push_back(FitNewScene);
        RegisterGameScenes(engine);
        CreateLongLivedServices(engine);
        engine.LoadSceneImmediate("Menu");
        engine.Tick(kFrame);
        MenuManager::instance->OpenPopupLevel();
        for (int i = 0; i < 60; ++i) engine.Tick(kFrame);  // the list is built and shown
        BasicGridAdapter* grid = LevelPopup::instance ? LevelPopup::instance->grid : nullptr;
        if (!grid || grid->ItemCount() != 1000) {
            state.SkipWithError("the level list did not fill");
            Config::Bind(nullptr);
            return;
        }
        eng::NullRenderer renderer;
        // A steady fling: 40 canvas units a frame, down and back up again.
        float offset = 0, step = 40;
        for (auto _ : state) {
            offset += step;
            if (offset > grid->MaxScrollOffset() || offset < 0) step = -step;
            grid->SetScrollOffset(offset);
            engine.Tick(kFrame);
            renderer.Render(engine, kWidth, kHeight);
        }
        state.counters["cells"] = grid->CellObjectCount();
        state.counters["drawItems"] = static_cast<double>(renderer.lastFrame().items().size());
    }
    Config::Bind(nullptr);
}
BENCHMARK(BM_LevelListScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
