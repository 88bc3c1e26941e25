#include "platform/Viewport.h"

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

}  // namespace eng
