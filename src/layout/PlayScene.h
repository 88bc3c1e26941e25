#pragma once
// The play scene: the camera, the background and the play screen controller inside its head-up
// display (layout/PlayHud, which also keeps the slot row's anchor above its footer). The level
// object is built by the controller when the scene starts.
namespace eng {
class Engine;
}

// World units the board's play area spans (9:16); the camera shows exactly this at 9:16.
inline constexpr float kPlayAreaHeight = 21.0f;
inline constexpr float kSlotAnchorY = -7.4f;  // at 9:16; the HUD moves it onto its footer

void BuildPlayScene(eng::Engine& engine);
