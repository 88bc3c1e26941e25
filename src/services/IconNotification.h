#pragma once
// IconNotification: the attention wiggle of a badge icon, forever. Each icon draws its own
// timing once, so icons wiggle out of step while each repeats the same wiggle.
#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace eng {
class Image;
}

class IconNotification : public eng::Component {
  public:
    eng::Image* iconNotify = nullptr;  // taken from its own object when created

    void ShowAnimation();

  protected:
    void Awake() override;
    void Start() override { ShowAnimation(); }

  private:
    eng::Tween _sequence;
};
