#pragma once
// The play scene of a level as the benchmarks see it: the game booted on in-memory preferences,
// the level chosen, the board flown in and settled.
#include <memory>

#include "board/LevelFile.h"
#include "layout/GameScenes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "progress/Config.h"
#include "shell/GameBoot.h"
#include "ui/ScreenFitting.h"

namespace bench {

constexpr double kFrame = 1.0 / 60;

// The level with the most cells (the heaviest board).
inline int LargestLevel(int* cells) {
    int best = 0;
    *cells = 0;
    for (int n = 1; n < 1000; ++n) {
        const LevelLoad load = LoadLevelFile(n);
        if (!load) break;
        if (load.level->CellCount() > *cells) {
            *cells = load.level->CellCount();
            best = n;
        }
    }
    return best;
}

struct PlayScene {
    std::unique_ptr<eng::PrefsStore> prefs = eng::PrefsStore::InMemory();
    eng::Engine engine;
    int level = 0, cells = 0;

    // `onFrame` runs after every settling frame (a renderer building its list, say); `fit`
    // fits the camera and canvases to the screen as the window does.
    template <class F>
    PlayScene(int width, int height, bool fit, F&& onFrame) {
        eng::Log::SetEnabled(false);
        Config::ResetRunTimeState();
        Config::Bind(prefs.get());
        LoadPlayerState();
        eng::Random::Seed(7);
        RegisterGameScenes(engine);
        level = LargestLevel(&cells);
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
