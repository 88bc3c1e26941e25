#pragma once
// The renderer of headless runs: builds the frame's draw list (so the same sorting and geometry
// work happens and can be inspected or measured) and draws nothing. No SDL here.
#include "platform/sdl/DrawList.h"
#include "platform/Viewport.h"

namespace eng {

class NullRenderer {
  public:
    void Render(Engine& engine, int pixelWidth, int pixelHeight) {
        if (pixelWidth != engine.input.screenWidth || pixelHeight != engine.input.screenHeight)
            SyncViewport(engine, pixelWidth, pixelHeight);
        list_.Build(engine, pixelWidth, pixelHeight);
        ++frames_;
    }
    const DrawList& lastFrame() const { return list_; }
    long frames() const { return frames_; }

  private:
    DrawList list_;
    long frames_ = 0;
};

}  // namespace eng
