#pragma once
// Keeps an object on another one's world position (x, y) every frame: a hand pointing at a button
// stays on it when a resize moves the button. Does nothing once the target is gone.
#include "platform/GameObject.h"
#include "platform/Handle.h"

class StayOver : public eng::Component {
  public:
    void SetTarget(const eng::GameObject& target) { target_ = target.handle(); }

  protected:
    void Update() override;

  private:
    eng::ObjectHandle target_;
};
