#include "ui/CameraFitWidth.h"

#include "platform/Engine.h"
#include "platform/Render.h"

void CameraFitWidth::Fit() {
    eng::Camera* cam = eng::Camera::Main(engine());
    if (!cam) return;
    // The camera covers the whole screen: take its shape from the screen the host reports.
    cam->pixelWidth = engine().input.screenWidth;
    cam->pixelHeight = engine().input.screenHeight;
    cam->orthographicSize = SizeFor(initialSize, targetAspect, cam->aspect());
}

void CameraFitWidth::FitAll(eng::Engine& engine) {
    for (auto* c : engine.FindObjectsOfType<CameraFitWidth>()) c->Fit();
}
