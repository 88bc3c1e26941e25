#pragma once
// Coins that fly to a coin counter when coins are won: a few coin pictures leave the place of
// the last tap (the button that won them; the screen's centre when there was none lately) and
// land on the counter one after another while it rolls up. They fly on a canvas of their own
// above every popup, take no taps, and nothing waits for them.
#include "platform/Math.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace coinfly {

inline constexpr int kCoins = 8;
inline constexpr float kSeconds = 0.55f;  // the last coin lands by then

// Sends the coins to the middle of `counter` (a UI node).
void Fly(eng::Engine& e, const eng::GameObject& counter);
// Remembers where the player tapped last (screen pixels, y down).
void NoteTap(eng::Engine& e, eng::Vec2 screen);
// The canvas the coins fly on, null before the first flight of the scene.
eng::GameObject* Canvas(eng::Engine& e);

}  // namespace coinfly
