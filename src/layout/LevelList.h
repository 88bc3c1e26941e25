#pragma once
// The level list popup: a panel with the total of stars (txtCounStar), the scrolling grid of
// every level (BasicGridAdapter on "Viewport", clipped to it, four levels a row, with a scroll
// bar) and btnClose. The cells are copies of the template "LevelCell": a root placed by the grid
// with the child "itemLevelView" carrying ItemLevel (btnLevel face, txtLevel, iconLock, three
// star images).
namespace eng {
class Engine;
class GameObject;
}  // namespace eng
class LevelPopup;

inline constexpr const char* kLevelCellTemplate = "LevelCell";

void RegisterLevelCellTemplate(eng::Engine& e);
LevelPopup& BuildLevelPopup(eng::Engine& e, eng::GameObject& parent);
