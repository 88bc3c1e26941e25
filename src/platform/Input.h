#pragma once
// Pointer input as the hosts (the SDL window, the headless driver) deliver it: raw presses,
// releases and moves in screen pixels (origin top-left, y down), plus the number of fingers down.
// A mouse is no finger: hover on tiles only happens while a finger touches the screen.
#include <vector>

#include "platform/Math.h"

namespace eng {

struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Down;
    int pointerId = 0;
    Vec2 screen;  // pixels, origin top-left, y down
    bool isTouch = false;
};

// Handed to UI components' pointer hooks.
struct PointerEventData {
    int pointerId = 0;
    Vec2 screen;  // pixels, origin top-left, y down
    bool isTouch = false;
};

struct Input {
    std::vector<PointerEvent> pending;  // consumed by the input phase of the next frame
    int touchCount = 0;                 // fingers on the screen (updated by the input phase)
    int screenWidth = 1080, screenHeight = 1920;

    void Push(PointerEvent e) { pending.push_back(e); }
};

}  // namespace eng
