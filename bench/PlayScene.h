#pragma once
// The play scene of level 20 as the benchmarks see it: the game booted on in-memory preferences,
// the level chosen, the board flown in and settled.
#include <cstdlib>
#include <memory>

#include "board/LevelFile.h"
#include "layout/GameBoot.h"
#include "layout/GameScenes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "progress/Config.h"
#include "ui/ScreenFitting.h"

namespace bench {

constexpr double kFrame = 1.0 / 60;

// Level 20, the one measured since the start. TILETRIO_BENCH_LEVELS=DIR reads it from
// DIR/NewLevel/ (to compare builds on one board when the level files change).
constexpr int kLevel = 20;

struct PlayScene {
    std::unique_ptr<eng::PrefsStore> prefs = eng::PrefsStore::InMemory();
    eng::Engine engine;
    int level = kLevel;

    // `onFrame` runs after every settling frame (a renderer building its list, say); `fit`
    // fits the camera and canvases to the screen as the window does.
    template <class F>
    PlayScene(int width, int height, bool fit, F&& onFrame) {
        eng::Log::SetEnabled(false);
        if (const char* dir = std::getenv("TILETRIO_BENCH_LEVELS"))
            eng::Resources::SetOverride("NewLevel/", dir);
        Config::ResetRunTimeState();
        Config::Bind(prefs.get());
        LoadPlayerState();
        eng::Random::Seed(7);
        RegisterGameScenes(engine);
        Config::isSelectLevel = true;
        Config::currSelectLevel = level;
        engine.input.screenWidth = width;
        engine.input.screenHeight = height;
        if (fit) engine.onSceneLoaded.push_back(FitNewScene);
        engine.LoadSceneImmediate("Play");
        for (int i = 0; i < 5 * 60; ++i) {  // the board flies in and settles
            engine.Tick(kFrame);
            onFrame();
        }
    }
    ~PlayScene() { Config::Bind(nullptr); }
};

}  // namespace bench
