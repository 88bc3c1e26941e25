#pragma once
// The animation presets every screen is built from, and helpers that put them on views and
// buttons (call the helpers while building, before the objects wake). Players always work on a
// copy, so one preset object is shared by every node that uses it. Offsets are canvas units,
// scale and fade values are factors of the node's start values.
//
//   preset             kind   channels                                                   total
//   PopupIn            show   scale 0.6 -> 1, 0.35 s out-back; fade 0 -> 1, 0.2 s linear  0.35 s
//   PopupOut           hide   scale 1 -> 0.8, 0.2 s in-back; fade 1 -> 0, 0.2 s in-quad   0.20 s
//   FadeIn             show   fade 0 -> 1, 0.2 s linear (dims, overlays)                  0.20 s
//   FadeOut            hide   fade 1 -> 0, 0.2 s linear                                   0.20 s
//   PanelInFromBottom  show   move from 1400 below, 0.45 s out-quart                      0.45 s
//   PanelOutToBottom   hide   move to 1400 below, 0.3 s in-quart                          0.30 s
//   PanelInFromTop     show   move from 900 above, 0.45 s out-quart                       0.45 s
//   PanelOutToTop      hide   move to 900 above, 0.3 s in-quart                           0.30 s
//   DropIn             show   move from 140 above, 0.45 s out-back; fade 0 -> 1, 0.25 s   0.45 s
//                             (a short drop that stays clear of the corner counters)
//   ItemPopIn          show   scale 0 -> 1, 0.3 s out-back (children revealed one by one) 0.30 s
//   ButtonPunch        punch  scale by -0.12, 0.25 s, vibrato 6, elasticity 1             0.25 s
//   ButtonPress        state  scale by -0.08, 0.1 s out-quad                              0.10 s
#include "platform/UIAnimation.h"

class PVUIView;
class PVUIButton;

namespace UIPresets {

eng::UIAnimationPreset PopupIn();
eng::UIAnimationPreset PopupOut();
eng::UIAnimationPreset FadeIn();
eng::UIAnimationPreset FadeOut();
eng::UIAnimationPreset PanelInFromBottom();
eng::UIAnimationPreset PanelOutToBottom();
eng::UIAnimationPreset PanelInFromTop();
eng::UIAnimationPreset PanelOutToTop();
eng::UIAnimationPreset DropIn();
eng::UIAnimationPreset ItemPopIn();
eng::UIAnimationPreset ButtonPunch();
eng::UIAnimationPreset ButtonPress();

// Show and hide behaviours in use with these presets (either may be null: not in use).
void UseBehaviors(PVUIView& view, eng::UIAnimationPreset show, eng::UIAnimationPreset hide);
// A popup root or panel: PopupIn / PopupOut.
inline void UsePopupBehaviors(PVUIView& view) {
    UseBehaviors(view, PopupIn(), PopupOut());
}
// A clickable button with the punch; clicks lock the button and all buttons for 0.25 s.
void UsePunch(PVUIButton& button);

}  // namespace UIPresets
