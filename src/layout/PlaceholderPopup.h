#pragma once
// The template "PlaceholderPopup": a canvas of its own above the play screen with a dim, a panel,
// a title, a detail text and the buttons btnClose, btnNext, btnReplay and btnRevive.
namespace eng {
class Engine;
}

inline constexpr const char* kPlaceholderPopupTemplate = "PlaceholderPopup";

void RegisterPlaceholderPopupTemplate(eng::Engine& engine);
