#pragma once
// Keeps a background sprite covering the whole view of the main camera, whatever the screen's
// shape and the camera's fitted size: it is scaled uniformly to the smallest size that leaves no
// edge showing, centred on the camera. Applied every frame (the view changes when the window is
// resized).
#include "platform/GameObject.h"

namespace eng {
class Camera;
}

class BackgroundCover : public eng::Component {
  public:
    // The uniform scale that makes a picture of `size` (world units) cover a view of `view`.
    static float CoverScale(eng::Vec2 size, eng::Vec2 view);

  protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
    eng::Camera* camera_ = nullptr;
};
