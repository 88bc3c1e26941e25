#pragma once
// A tap through the real pointer dispatch at a UI object's place on its canvas, for scenes shown
// on the 1080 x 1920 reference screen: pressed and released in the next frame's input.
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace testsupport {

inline void PushTap(eng::Engine& engine, const eng::GameObject& go) {
    const eng::Vec3 p = go.transform().position();
    const eng::Vec2 screen{540 + p.x, 960 - p.y};
    engine.input.Push({eng::PointerEvent::Kind::Down, 0, screen, true});
    engine.input.Push({eng::PointerEvent::Kind::Up, 0, screen, true});
}

}  // namespace testsupport
