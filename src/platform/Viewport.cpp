/*
 * Passes a new screen size to the input, the cameras and the root canvases, and works out which
 * centred part of a window the game occupies. The two functions are independent: SyncViewport uses
 * the size it is given and does not apply GameAreaIn itself.
 */
#include "platform/Viewport.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentKind.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace eng {

void SyncViewport(Engine& engine, int pixelWidth, int pixelHeight) {
    engine.input.screenWidth = pixelWidth;
    engine.input.screenHeight = pixelHeight;
    static ComponentKinds kinds;  // main thread only, like the engine
    engine.ForEachObject([&](GameObject& go) {
        for (const auto& c : go.components()) {
            // The kind found below decides the static_cast, so the transform and destroyed
            // components are passed over first.
            if (c.get() == &go.transform() || c->isDestroyed()) continue;
            const ComponentKind kind = kinds.Of(*c);
            if (kind == ComponentKind::Camera) {
                auto& cam = static_cast<Camera&>(*c);
                cam.pixelWidth = pixelWidth;
                cam.pixelHeight = pixelHeight;
            } else if (kind == ComponentKind::Canvas && !go.transform().parent()) {
                // Only root canvases fit the screen; nested ones follow their parent's rect.
                static_cast<Canvas&>(*c).Fit(pixelWidth, pixelHeight);
            }
        }
    });
}

GameArea GameAreaIn(int windowWidth, int windowHeight) {
    // At least one pixel each way keeps the aspect division defined for an empty window.
    const int w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
    GameArea a{0, 0, w, h};
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    if (aspect > kWidestGameAspect) {
        // A 1600x1000 window has aspect 1.6, so the width becomes 750 and x 425.
        a.width = std::clamp(static_cast<int>(std::lround(h * kWidestGameAspect)), 1, w);
        a.x = (w - a.width) / 2;
    } else if (aspect < kNarrowestGameAspect) {
        // A 400x1200 window gets height 933 and y 133; the odd pixel left over goes below.
        a.height = std::clamp(static_cast<int>(std::lround(w / kNarrowestGameAspect)), 1, h);
        a.y = (h - a.height) / 2;
    }
    return a;
}

}  // namespace eng
