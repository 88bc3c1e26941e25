#pragma once
// ScaleTransision: grows its object from nothing each time it becomes active (0.2 s at a steady
// frame rate); Disable() shrinks it the same way and then deactivates it.
#include "platform/Coroutine.h"
#include "platform/GameObject.h"

class ScaleTransision : public eng::Component {
  public:
    bool scaleOnEnable = true;

    void Disable();

  protected:
    void OnEnable() override;

  private:
    eng::Co Grow();
    eng::Co Shrink();
    eng::CoroutineId running = 0;
};
