#pragma once
// Where things are on the screen, in pixels (origin top-left, y down), as the snapshot's `rect`
// fields give them: [x, y, w, h].
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Math.h"
#include "rules/PlayArea.h"

namespace eng {
class Engine;
class GameObject;
class SpriteRenderer;
}  // namespace eng

// A UI node's rectangle through its canvas (nullopt outside any canvas or not a UI node).
std::optional<eng::Rect> ScreenRectOfNode(const eng::Engine& engine, const eng::GameObject& node);
// A sprite's drawn rectangle through the main camera (nullopt without one).
std::optional<eng::Rect> ScreenRectOfSprite(const eng::Engine& engine,
                                            const eng::SpriteRenderer& sprite);
// A world box through the main camera.
std::optional<eng::Rect> ScreenRectOfBox(const eng::Engine& engine, const rules::Box& box);

// [x, y, w, h], to a hundredth of a pixel.
nlohmann::ordered_json RectJson(const eng::Rect& r);
