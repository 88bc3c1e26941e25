#include "layout/PlayHudFit.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"

void PlayHudFit::Awake() {
    if (!camera) camera = eng::Camera::Main(engine());
    Fit();
}

float PlayHudFit::CanvasUnitsPerWorldUnit() const {
    if (!camera || !canvas || canvas->scaleFactor <= 0) return 0;
    return camera->PixelsPerUnit() / canvas->scaleFactor;
}

float PlayHudFit::TopInset(eng::Vec2 canvasSize) {
    // Phones taller than 9:16 have their extra height at the top and bottom edges, where the
    // notch and the status bar sit; a wider screen has none.
    const float extra = canvasSize.y - canvasSize.x * 16.f / 9.f;
    return std::clamp(extra * 0.25f, 0.f, 64.f);
}

void PlayHudFit::Fit() {
    if (topBar && canvas)
        if (const auto* rt = canvas->gameObject().rectTransform())
            topBar->SetAnchoredPosition({0, -TopInset({rt->rect().width, rt->rect().height})});
    const float k = CanvasUnitsPerWorldUnit();
    if (k <= 0 || !footerTop) return;
    if (slotAnchor) {
        const eng::Vec3 edge = footerTop->position();  // canvas units (the canvas is the root)
        const eng::Vec2 screen =
            canvas->CanvasToScreen({edge.x, edge.y}, camera->pixelWidth, camera->pixelHeight);
        const eng::Vec3 world = camera->ScreenToWorld(screen);
        slotAnchor->SetPosition({0, world.y + kSlotBarHeight / 2, 0});
    }
    const float barTop = footerTop->anchoredPosition().y + kSlotBarHeight * k;
    for (eng::RectTransform* rt : instructions)
        rt->SetAnchoredPosition({0, barTop + kInstructionGap});
}
