/*
 * Links the world and the canvas through the screen: the footer's top edge goes from canvas units
 * to pixels, then through the camera to a world height for the slot anchor. The instructions need
 * the reverse, the bar's world height in canvas units. The top bar depends on the canvas alone, so
 * it is placed before the camera is needed.
 */
#include "layout/PlayHudFit.h"

#include <cmath>

#include "board/GameLevelManager.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "rules/PlayArea.h"

void PlayHudFit::Awake() {
    if (!camera) camera = eng::Camera::Main(engine());
    Fit();
}

float PlayHudFit::CanvasUnitsPerWorldUnit() const {
    if (!camera || !canvas || canvas->scaleFactor <= 0) return 0;
    // With 100 pixels per world unit and a scale factor of 0.5, one world unit spans 200 canvas
    // units.
    return camera->PixelsPerUnit() / canvas->scaleFactor;
}

float PlayHudFit::TopInset(eng::Vec2 canvasSize) {
    return rules::TopBarInset(canvasSize.x, canvasSize.y);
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
        // Half a bar up, so the bar's lower edge meets the footer.
        slotAnchor->SetPosition({0, world.y + kSlotBarHeight / 2, 0});
        // After a resize the row follows its anchor (the controller placed it at the start).
        if (GameLevelManager* board = GameLevelManager::instance;
            board && board->slotBG &&
            std::abs(board->posSlotBG.y - slotAnchor->position().y) > 1e-4f)
            board->InitSlotPosition(slotAnchor->position());
    }
    const float barTop = footerTop->anchoredPosition().y + kSlotBarHeight * k;
    for (eng::RectTransform* rt : instructions)
        rt->SetAnchoredPosition({0, barTop + kInstructionGap});
}
