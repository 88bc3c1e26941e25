#pragma once
// Fitting a scene to the screen, the same way for the window and the headless driver.
namespace eng {
class Engine;
}

// A scene that does not carry the fitters itself gets them: CameraFitWidth on its main camera
// (keeping the camera's size as the 9:16 size) and PVCanvasScaler on its root canvases.
void AddMissingFitters(eng::Engine& engine);
// The screen size to every camera and root canvas, then the scene's camera, canvas and
// background fitters: when a scene starts and after every resize.
void RefitScreen(eng::Engine& engine);
// What a host does when a scene has been built: AddMissingFitters, then RefitScreen.
void FitNewScene(eng::Engine& engine);
