/*
 * Turns pixel sizes into canvas units and back, and computes the effective alpha, native size and
 * slider fill of UI nodes. Fit stores the scale factor that both point conversions use, so a
 * canvas has to be fitted to the same pixel size before points are converted.
 */
#include "platform/UI.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace eng {

Vec2 Canvas::SizeFor(int pixelWidth, int pixelHeight) const {
    const float w = static_cast<float>(std::max(pixelWidth, 1));
    const float h = static_cast<float>(std::max(pixelHeight, 1));
    // Blend of the width and height scale in log space, as canvas scalers do.
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    // With matchWidthOrHeight 0, a 540x1920 screen gives logW = -1, hence scale 0.5 and a canvas
    // of 1080x3840 units.
    const float scale = std::pow(2.f, Lerp(logW, logH, matchWidthOrHeight));
    return {w / scale, h / scale};
}

void Canvas::Fit(int pixelWidth, int pixelHeight) {
    const Vec2 size = SizeFor(pixelWidth, pixelHeight);
    scaleFactor = static_cast<float>(std::max(pixelWidth, 1)) / size.x;
    if (auto* rt = gameObject().rectTransform()) rt->SetRootSize(size);
}

void Canvas::Awake() {
    if (!transform().parent()) Fit(engine().input.screenWidth, engine().input.screenHeight);
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen, int pixelWidth, int pixelHeight) const {
    return {(screen.x - pixelWidth * 0.5f) / scaleFactor,
            (pixelHeight * 0.5f - screen.y) / scaleFactor};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas, int pixelWidth, int pixelHeight) const {
    return {pixelWidth * 0.5f + canvas.x * scaleFactor,
            pixelHeight * 0.5f - canvas.y * scaleFactor};
}

float Graphic::EffectiveAlpha() const {
    float a = color->a;
    // The walk starts at the graphic's own node, so a group there counts too; two groups of 0.5
    // leave a quarter of the colour's alpha.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>()) a *= g->alpha;
    return a;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = gameObject().rectTransform())
        rt->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero.
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValue(float v) {
    value_ = std::clamp(v, minValue, maxValue);
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        fillRect->anchorMax = {normalizedValue(), 1};
    }
}

}  // namespace eng
