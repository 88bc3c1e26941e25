#pragma once
// A development aid: opens one of the play scene's popups as soon as play begins, so that a
// screenshot (or a person working on a layout) sees it without playing to it.
#include <string>

namespace eng {
class Engine;
}

bool IsDevPopup(const std::string& name);
// Adds the opener to the scene just loaded; it opens `name` once the game state is PLAYING.
void OpenDevPopupWhenPlaying(eng::Engine& engine, const std::string& name);
