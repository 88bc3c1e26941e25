#pragma once
// Registers every scene and template of the game with an engine: what an editor would store as
// scene and template assets. Both the window host and the headless driver call it once.
namespace eng {
class Engine;
}

void RegisterGameScenes(eng::Engine& engine);
