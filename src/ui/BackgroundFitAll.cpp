/*
 * Sizes the background from the current screen, on demand for one object or for all.
 */
#include "ui/BackgroundFitAll.h"

#include "platform/Engine.h"
#include "platform/Log.h"

void BackgroundFitAll::Fit() {
    if (!cameraBG) return;
    cameraBG->pixelWidth = engine().input.screenWidth;
    cameraBG->pixelHeight = engine().input.screenHeight;
    const float aspect = cameraBG->aspect();
    eng::LogLine("BackgroundFitAll camera aspect: ", aspect, " targetAspect: ", targetAspect);
    // Back to 1 first, so a screen that turns narrow loses its earlier enlargement.
    transform().SetLocalScale(eng::Vec3::One());
    // For example, an aspect of 0.75 gives 0.75 / 0.5625 + 0.05, about 1.383.
    const float s = ScaleFor(targetAspect, aspect);
    if (s != 1.f) {
        transform().SetLocalScale({s, s, s});
        eng::LogLine("BackgroundFitAll scale: ", s);
    }
}

void BackgroundFitAll::FitAll(eng::Engine& engine) {
    for (auto* b : engine.FindObjectsOfType<BackgroundFitAll>()) b->Fit();
}
