#pragma once
// Everything one run of the game owns, destroyed in reverse: the boot (and its store) first,
// then the scratch copy of the save, the window, the engine last.
#include <memory>

#include "ScratchDataDir.h"
#include "layout/GameBoot.h"
#include "platform/Engine.h"
#include "platform/sdl/SdlHost.h"

struct GameSession {
    eng::Engine engine;
    std::unique_ptr<eng::SdlHost> host;       // none for a screenshot
    std::unique_ptr<ScratchDataDir> scratch;  // a development run's copy of the save
    std::unique_ptr<GameBoot> boot;
};
