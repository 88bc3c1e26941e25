#pragma once
// Tells the scene how big the screen is: the input's screen size, every camera's viewport and
// every root canvas's scale. Walks every object: hosts call it when the screen size changes;
// cameras and canvases made later take the input's size when they wake. No SDL here.
namespace eng {
class Engine;

void SyncViewport(Engine& engine, int pixelWidth, int pixelHeight);

// The part of a window the game is shown in, in the window's pixels: the whole window when its
// shape (width / height) lies between 9:21 and 3:4, else a centred column of the widest allowed
// shape (a wider window: bars at the sides) or a centred band of the narrowest (a taller window:
// bars above and below). The game's screen is this area; the rest shows the clear colour.
inline constexpr float kNarrowestGameAspect = 9.0f / 21.0f, kWidestGameAspect = 3.0f / 4.0f;
struct GameArea {
    int x = 0, y = 0, width = 1, height = 1;
    bool operator==(const GameArea&) const = default;
};
GameArea GameAreaIn(int windowWidth, int windowHeight);
}  // namespace eng
