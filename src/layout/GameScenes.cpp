#include "layout/GameScenes.h"

#include "platform/Engine.h"

void RegisterGameScenes(eng::Engine& engine) {
    // The play scene; its board, row and screens are added by their builders.
    if (!engine.HasScene("Play")) engine.RegisterScene("Play", [](eng::Engine&) {});
}
