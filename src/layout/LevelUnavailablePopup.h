#pragma once
// The template "LevelUnavailablePopup": a canvas of its own above the play screen with a dim, a
// panel, a title, a detail text and the button btnClose.
namespace eng {
class Engine;
}

inline constexpr const char* kLevelUnavailablePopupTemplate = "LevelUnavailablePopup";

void RegisterLevelUnavailablePopupTemplate(eng::Engine& engine);
