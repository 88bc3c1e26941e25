#pragma once
// Keeps the UI canvas readable on any screen shape: screens wider than 9:16 (tablets) scale
// the UI with the screen height, narrower ones with the width. Applied on the first frame and
// again whenever the host reports a new screen size (Fit).
#include "platform/GameObject.h"
#include "platform/UI.h"

class PVCanvasScaler : public eng::Component {
  public:
    static constexpr float kReferenceAspect = 0.5625f;  // 9:16

    eng::Canvas* canvasScaler = nullptr;  // the canvas on the same object

    // The width/height match for a screen of this aspect (width / height).
    static float MatchFor(float aspect) { return aspect > kReferenceAspect ? 1.f : 0.f; }
    void Fit();
    // Fits every scaler of the scene (after a resize).
    static void FitAll(eng::Engine& engine);

  protected:
    void Awake() override;
    void Start() override { Fit(); }
};
