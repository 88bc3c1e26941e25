#pragma once
// Tells the scene how big the screen is: the input's screen size, every camera's viewport and
// every canvas's scale. Hosts call it before each frame and before drawing (cheap), so cameras
// and canvases created during a frame are right at once. No SDL here.
namespace eng {
class Engine;

void SyncViewport(Engine& engine, int pixelWidth, int pixelHeight);
}  // namespace eng
