#pragma once
// "PresetsDemo": a one-screen scene that shows the view and button framework at work: a punching
// button opens a popup (pop in), whose close button hides it (fade out); another button floats a
// toast up. Sounds play through the long-lived players. Reach it with `start PresetsDemo` in the
// driver, or load it in the window build.
namespace eng {
class Engine;
}

inline constexpr const char* kPresetsDemoScene = "PresetsDemo";

void RegisterPresetsDemoScene(eng::Engine& engine);
