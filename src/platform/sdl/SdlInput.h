#pragma once
// Turns SDL mouse and touch events into the engine's pointer events, in drawable pixels
// (origin top-left, y down). A finger is a touch; the mouse is not. Mouse events that SDL makes
// up from a finger are dropped, so one finger never counts twice.
#include <SDL_events.h>

#include <optional>

#include "platform/Input.h"

namespace eng {

struct PointerSpace {
    int windowWidth = 1, windowHeight = 1;      // window coordinates (mouse events)
    int drawableWidth = 1, drawableHeight = 1;  // pixels (the engine's screen)
};

inline constexpr int kMousePointerId = -1;

std::optional<PointerEvent> TranslatePointer(const SDL_Event& e, const PointerSpace& space);
// A mouse wheel event at the mouse's position.
std::optional<ScrollEvent> TranslateWheel(const SDL_Event& e, const PointerSpace& space);

}  // namespace eng
