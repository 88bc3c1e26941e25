#pragma once
// The driver's screen: a fixed 1080x1920 portrait screen, fitted the way the window host fits
// its own (cameras and root canvases told the pixel size before every frame, the scene's fitters
// run when a scene starts), so that positions and taps agree with what a person would see.
namespace eng {
class Engine;
}

// Camera viewports, root canvas scales and the input's screen size.
void SyncScreen(eng::Engine& engine);
// SyncScreen, then the scene's camera, canvas and background fitters.
void FitScreen(eng::Engine& engine);
