#pragma once
// Everything one run of the game owns, destroyed in reverse: the boot (and its store) first,
// then the window, the engine last.
#include <memory>

#include "layout/GameBoot.h"
#include "platform/Engine.h"
#include "platform/sdl/SdlHost.h"

struct GameSession {
    eng::Engine engine;
    std::unique_ptr<eng::SdlHost> host;  // none for a screenshot
    std::unique_ptr<GameBoot> boot;
};
