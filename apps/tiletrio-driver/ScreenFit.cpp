/*
 * Copies the engine's input screen size to its live cameras and root canvases, and on request runs
 * the scene's own fitters after that.
 */
#include "ScreenFit.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "ui/BackgroundFitAll.h"
#include "ui/CameraFitWidth.h"
#include "ui/PVCanvasScaler.h"

void SyncScreen(eng::Engine& engine) {
    const int w = engine.input.screenWidth, h = engine.input.screenHeight;
    engine.ForEachObject([&](eng::GameObject& go) {
        for (const auto& c : go.components()) {
            // A destroyed component can still be in the object's list, so it is skipped before any
            // cast.
            if (c->isDestroyed()) continue;
            if (auto* cam = dynamic_cast<eng::Camera*>(c.get())) {
                cam->pixelWidth = w;
                cam->pixelHeight = h;
            } else if (auto* canvas = dynamic_cast<eng::Canvas*>(c.get())) {
                // Only root canvases fit the screen; nested ones follow their parent's rect.
                if (!go.transform().parent()) canvas->Fit(w, h);
            }
        }
    });
}

// The sync comes first so that the three fitters run with the current pixel size already on
// cameras and root canvases.
void FitScreen(eng::Engine& engine) {
    SyncScreen(engine);
    CameraFitWidth::FitAll(engine);
    PVCanvasScaler::FitAll(engine);
    BackgroundFitAll::FitAll(engine);
}
