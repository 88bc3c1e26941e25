#pragma once
// One scene per reward screen, "Showcase/<popup>", that opens that popup over the play
// background 0.3 s after it starts: to look at a screen (`--scene Showcase/SpinPopup
// --screenshot F --at 3`) or walk it through with the driver, without playing up to it. The
// popups work as in the game, with the advert and store services.
namespace eng {
class Engine;
}

inline constexpr const char* kShowcasePrefix = "Showcase/";

void RegisterRewardShowcaseScenes(eng::Engine& engine);
