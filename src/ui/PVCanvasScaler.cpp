/*
 * Chooses between width and height matching from the screen's shape and refits the canvas at once;
 * Awake must have found a canvas, else Fit does nothing.
 */
#include "ui/PVCanvasScaler.h"

#include "platform/Engine.h"

void PVCanvasScaler::Awake() {
    canvasScaler = GetComponent<eng::Canvas>();
}

void PVCanvasScaler::Fit() {
    if (!canvasScaler) return;
    const auto& in = engine().input;
    // 1536 by 2048 gives 0.75, above 0.5625, so the height decides.
    const float aspect = static_cast<float>(in.screenWidth) / static_cast<float>(in.screenHeight);
    canvasScaler->matchWidthOrHeight = MatchFor(aspect);
    canvasScaler->Fit(in.screenWidth, in.screenHeight);  // visible this frame already
}

void PVCanvasScaler::FitAll(eng::Engine& engine) {
    for (auto* s : engine.FindObjectsOfType<PVCanvasScaler>()) s->Fit();
}
