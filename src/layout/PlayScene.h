#pragma once
// The play scene as it stands: the camera, the play screen controller with its star bar, the
// slot row's anchor, and a canvas with the input blocker and the level caption. The level object is
// built by the controller when the scene starts.
namespace eng {
class Engine;
}

// World units the board's play area spans (9:16); the camera shows exactly this at 9:16.
inline constexpr float kPlayAreaHeight = 21.0f;
inline constexpr float kSlotAnchorY = -7.4f;

void BuildPlayScene(eng::Engine& engine);
