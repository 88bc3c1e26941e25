#pragma once
// The first two scenes: "Start" (the start scene: PreLoadScenManager and the long-lived
// services) and "LoadScene" (the loading screen: background, logo, a filling bar).
namespace eng {
class Engine;
}

inline constexpr const char* kStartScene = "Start";

void BuildStartScene(eng::Engine& engine);
void BuildLoadScene(eng::Engine& engine);
