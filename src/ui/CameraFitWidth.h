#pragma once
// Keeps the whole board width in view: the main camera's half-height is `initialSize` at the
// 9:16 reference and grows on narrower screens (shrinks on wider ones) so the visible width
// stays the same. Applied when created and again after a resize (Fit).
#include "platform/GameObject.h"

class CameraFitWidth : public eng::Component {
  public:
    float initialSize = 11.04f;
    float targetAspect = 0.5625f;

    static float SizeFor(float initialSize, float targetAspect, float cameraAspect) {
        return initialSize * (targetAspect / cameraAspect);
    }
    void Fit();
    static void FitAll(eng::Engine& engine);

  protected:
    void Awake() override { Fit(); }
};
