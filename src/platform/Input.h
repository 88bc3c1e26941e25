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

// A mouse wheel turned over `screen` by `notches` (y > 0: away from the user).
struct ScrollEvent {
    Vec2 screen;
    Vec2 notches;
};

// Handed to UI components' pointer hooks.
struct PointerEventData {
    int pointerId = 0;
    Vec2 screen;  // pixels, origin top-left, y down
    bool isTouch = false;
};

// Handed to the drag and wheel hooks.
struct DragEventData {
    int pointerId = 0;
    Vec2 screen;  // pixels, origin top-left, y down
    Vec2 delta;   // drags: pixels moved since the last drag event
    Vec2 scroll;  // the wheel: notches turned
};

struct Input {
    std::vector<PointerEvent> pending;       // consumed by the input phase of the next frame
    std::vector<ScrollEvent> pendingScroll;  // likewise, after the pointer events
    int touchCount = 0;                      // fingers on the screen (updated by the input phase)
    int screenWidth = 1080, screenHeight = 1920;

    void Push(PointerEvent e) { pending.push_back(e); }
    void Push(ScrollEvent e) { pendingScroll.push_back(e); }
};

}  // namespace eng
