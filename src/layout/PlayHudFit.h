#pragma once
// Keeps the board's slot row and the head-up display lined up on any screen shape. The camera is
// fitted to the board's width, so how many canvas units a world unit spans changes with the
// screen; every frame this places the world anchor `slotBGTranform` just above the footer (the
// controller reads it when the level starts) and the tutorial instructions just above the slot
// bar. On screens taller than 9:16 the top bar moves down a little, clear of a notch or status
// bar.
#include <vector>

#include "platform/GameObject.h"
#include "rules/PlayArea.h"

namespace eng {
class Camera;
class Canvas;
class RectTransform;
}  // namespace eng

class PlayHudFit : public eng::Component {
  public:
    // World units, the bar behind the slot row (the play area's figure).
    static constexpr float kSlotBarHeight = rules::PlayScreenLayout{}.slotBarHeight;
    static constexpr float kInstructionGap = 24;  // canvas units between bar and instruction

    eng::Canvas* canvas = nullptr;
    eng::Camera* camera = nullptr;         // the board's camera; the scene's main camera when unset
    eng::Transform* slotAnchor = nullptr;  // world object: the slot row's centre
    eng::RectTransform* footerTop = nullptr;        // UI node on the footer's top edge
    std::vector<eng::RectTransform*> instructions;  // anchored to the bottom, pivot at their bottom
    eng::RectTransform* topBar = nullptr;           // anchored to the top

    // How far the top bar moves down on a canvas of this size (canvas units).
    static float TopInset(eng::Vec2 canvasSize);

    // Canvas units per world unit on the current screen (0 without a camera).
    float CanvasUnitsPerWorldUnit() const;
    void Fit();

  protected:
    void Awake() override;
    void Update() override { Fit(); }
};
