#pragma once
// The play scene's popups, built into the scene inactive and set on the controller: the win
// popup (WinPopup2), the lose popup (LosePopup2), the pause popup (PausePopup2) and the booster
// popups (BuyItemPopup, FreeItemPopup). Each popup is a canvas
// of its own on the "UI" layer with a dim that takes every tap meant for the screen below, its
// panels and buttons named after their fields, and a full-screen lockGroup as its last child.
// The close or back button of each panel is marked for the back input (Escape).
class GamePlayManager;
namespace eng {
class Engine;
}

void BuildPlayPopups(eng::Engine& engine, GamePlayManager& gpm);
