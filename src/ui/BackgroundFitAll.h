#pragma once
// Keeps the background picture covering screens wider than 9:16: the object is scaled up
// uniformly by how much wider the background camera's view is, plus a small margin. Narrower
// screens keep scale 1 (the background camera's height is fixed, its width shrinks). Applied on
// the first frame and again after a resize (Fit).
#include "platform/GameObject.h"
#include "platform/Render.h"

class BackgroundFitAll : public eng::Component {
  public:
    float targetAspect = 0.5625f;
    eng::Camera* cameraBG = nullptr;  // set by the scene

    static float ScaleFor(float targetAspect, float cameraAspect) {
        return targetAspect < cameraAspect ? cameraAspect / targetAspect + 0.05f : 1.f;
    }
    void Fit();
    static void FitAll(eng::Engine& engine);

  protected:
    void Start() override { Fit(); }
};
