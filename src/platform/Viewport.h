#pragma once
// Tells the scene how big the screen is: the input's screen size, every camera's viewport and
// every root canvas's scale. Walks every object: hosts call it when the screen size changes;
// cameras and canvases made later take the input's size when they wake. No SDL here.
namespace eng {
class Engine;

void SyncViewport(Engine& engine, int pixelWidth, int pixelHeight);
}  // namespace eng
