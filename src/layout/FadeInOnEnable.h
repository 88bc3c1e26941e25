#pragma once
// Fades its object's CanvasGroup in from transparent each time the object becomes active, so a
// part that is simply switched on (a tutorial overlay) still arrives softly. Add it after the
// object's PVUIView, which records the group's full alpha as its start value when it wakes.
#include "platform/GameObject.h"
#include "platform/Tween.h"

class FadeInOnEnable : public eng::Component {
  public:
    float duration = 0.25f;

  protected:
    void OnEnable() override;
    void OnDisable() override { tween_.Kill(); }

  private:
    eng::Tween tween_;
};
