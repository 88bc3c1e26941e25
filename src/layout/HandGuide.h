#pragma once
// The two tutorial hands, registered as templates:
//   "HandGuide"  the tile hand, a world-space sprite on the "TutUI" layer (above the resting
//                tutorial tiles and the overlay). Instantiate it under the board and move its root
//                to the tile's world position: the fingertip rests on that point.
//   "HandGuide2" the button hand, a UI node. Instantiate it under any object inside the play
//                screen's canvas (the play screen controller lives there) and move its root to the
//                button's world position: the hand comes down from above and taps that point.
// Both tap gently in an endless loop on an inner node, so the root stays where it was put.
#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace eng {
class Engine;
}

inline constexpr const char* kHandGuideTemplate = "HandGuide";
inline constexpr const char* kHandGuide2Template = "HandGuide2";

void RegisterHandGuideTemplates(eng::Engine& engine);

// Taps the object's transform towards `press` (an offset from where it rests) and back, shrinking
// a little on the way down, for as long as the object is active.
class HandTapLoop : public eng::Component {
  public:
    eng::Vec3 press;
    float pressScale = 0.88f;
    float halfPeriod = 0.45f;  // seconds from rest to pressed

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::Vec3 rest_;
    eng::Vec3 restScale_;
    eng::Tween move_, scale_;
};
