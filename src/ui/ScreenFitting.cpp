/*
 * Gives a scene the fitters it lacks and applies them to the current screen size. FitNewScene adds
 * them before it refits, so that the new ones take part in the same pass.
 */
#include "ui/ScreenFitting.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/Viewport.h"
#include "ui/BackgroundFitAll.h"
#include "ui/CameraFitWidth.h"
#include "ui/PVCanvasScaler.h"

void AddMissingFitters(eng::Engine& engine) {
    // One CameraFitWidth anywhere in the scene is enough for the camera to be left as it is.
    if (eng::Camera* cam = eng::Camera::Main(engine);
        cam && !engine.FindObjectOfType<CameraFitWidth>(true)) {
        // Read before Fit runs, so the fitter starts from the size the scene was built with.
        const float designed = cam->orthographicSize;
        auto& fit = cam->gameObject().AddComponent<CameraFitWidth>();
        fit.initialSize = designed;
        fit.Fit();
    }
    for (eng::Canvas* canvas : engine.FindObjectsOfType<eng::Canvas>(true))
        if (!canvas->transform().parent() && !canvas->GetComponent<PVCanvasScaler>())
            canvas->gameObject().AddComponent<PVCanvasScaler>();
}

void RefitScreen(eng::Engine& engine) {
    eng::SyncViewport(engine, engine.input.screenWidth, engine.input.screenHeight);
    CameraFitWidth::FitAll(engine);
    PVCanvasScaler::FitAll(engine);
    BackgroundFitAll::FitAll(engine);
}

void FitNewScene(eng::Engine& engine) {
    AddMissingFitters(engine);
    RefitScreen(engine);
}
