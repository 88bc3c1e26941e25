/*
 * Passes a new screen size on to the input state, to the cameras and to the canvases without a
 * parent, all in one walk over the engine's objects, so they agree from the same call on.
 */
#include "platform/sdl/Viewport.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace eng {

void SyncViewport(Engine& engine, int pixelWidth, int pixelHeight) {
    engine.input.screenWidth = pixelWidth;
    engine.input.screenHeight = pixelHeight;
    engine.ForEachObject([&](GameObject& go) {
        for (const auto& c : go.components()) {
            // A destroyed component can still be in its object's list.
            if (c->isDestroyed()) continue;
            if (auto* cam = dynamic_cast<Camera*>(c.get())) {
                cam->pixelWidth = pixelWidth;
                cam->pixelHeight = pixelHeight;
            } else if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
                // Only root canvases fit the screen; nested ones follow their parent's rect.
                if (!go.transform().parent()) canvas->Fit(pixelWidth, pixelHeight);
            }
        }
    });
}

}  // namespace eng
