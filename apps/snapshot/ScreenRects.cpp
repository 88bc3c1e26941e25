/*
 * Projects UI nodes, sprites and world boxes to rectangles in screen pixels. A UI node goes corner
 * by corner through its canvas, while a sprite is first reduced to a world box and then takes the
 * box's way through the main camera. Both ways end in Around, so widths and heights come out
 * non-negative whichever way the axes run.
 */
#include "ScreenRects.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace {

const eng::Camera* MainCamera(const eng::Engine& engine) {
    return eng::Camera::Main(const_cast<eng::Engine&>(engine));
}

// Reads points[0] before the loop, so n must be at least 1.
eng::Rect Around(const eng::Vec2* points, int n) {
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::optional<eng::Rect> ScreenRectOfNode(const eng::Engine& engine, const eng::GameObject& node) {
    const eng::RectTransform* rt = node.rectTransform();
    const eng::Canvas* canvas = node.GetComponentInParent<eng::Canvas>();
    if (!rt || !canvas) return std::nullopt;
    const eng::Rect r = rt->rect();
    const int w = engine.input.screenWidth, h = engine.input.screenHeight;
    // All four corners are carried over, since two opposite corners of a rotated node would not
    // span its bounds.
    eng::Vec2 corners[4];
    const eng::Vec2 local[4] = {
        {r.xMin, r.yMin}, {r.xMax(), r.yMin}, {r.xMin, r.yMax()}, {r.xMax(), r.yMax()}};
    for (int i = 0; i < 4; ++i) {
        const eng::Vec3 world = rt->TransformPoint({local[i].x, local[i].y, 0});
        const eng::Vec3 inCanvas = canvas->transform().InverseTransformPoint(world);
        corners[i] = canvas->CanvasToScreen(inCanvas.xy(), w, h);
    }
    return Around(corners, 4);
}

std::optional<eng::Rect> ScreenRectOfSprite(const eng::Engine& engine,
                                            const eng::SpriteRenderer& sprite) {
    const eng::Transform& t = sprite.transform();
    const eng::Vec2 size = sprite.DrawSize();
    const eng::Vec3 scale = t.lossyScale();
    const eng::Vec3 at = t.position();
    // A mirrored sprite has a negative scale, which would swap the box's minimum and maximum;
    // width 2 at scale -1.5 gives a half width of 1.5.
    const float hw = size.x * std::abs(scale.x) / 2, hh = size.y * std::abs(scale.y) / 2;
    return ScreenRectOfBox(engine, rules::Box::Of(at.x - hw, at.y - hh, at.x + hw, at.y + hh));
}

std::optional<eng::Rect> ScreenRectOfBox(const eng::Engine& engine, const rules::Box& box) {
    const eng::Camera* camera = MainCamera(engine);
    if (!camera || box.empty) return std::nullopt;
    const eng::Vec2 corners[2] = {camera->WorldToScreen({box.xMin, box.yMax, 0}),
                                  camera->WorldToScreen({box.xMax, box.yMin, 0})};
    return Around(corners, 2);
}

nlohmann::ordered_json RectJson(const eng::Rect& r) {
    // For example 12.3456 becomes 1234.56, rounds to 1235 and gives 12.35.
    auto round = [](float v) { return std::round(v * 100) / 100; };
    return {round(r.xMin), round(r.yMin), round(r.width), round(r.height)};
}
