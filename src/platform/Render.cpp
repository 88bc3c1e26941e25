#include "platform/Render.h"

#include <array>

#include "platform/Engine.h"

namespace eng {
namespace {
// The tutorial's slot bar ("TutUI") sits under the tutorial tiles that hover, fly or wait in the
// row ("TutHover", "TutMove"), and over the resting ones ("Tut"), so the first tutorial's tiles
// stay visible in the row.
constexpr std::array<const char*, 13> kLayers = {
    "Default", "Floor1", "Floor2", "Floor3",   "Floor4",  "Floor5", "Hover",
    "Move",    "Tut",    "TutUI",  "TutHover", "TutMove", "UI"};
}  // namespace

int SortingLayerIndex(std::string_view name) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (name == kLayers[i]) return static_cast<int>(i);
    return 0;
}
const char* SortingLayerName(int index) {
    return index >= 0 && index < SortingLayerCount() ? kLayers[index] : kLayers[0];
}
int SortingLayerCount() {
    return static_cast<int>(kLayers.size());
}

Vec2 SpriteRenderer::DrawSize() const {
    if (size->x != 0 || size->y != 0) return size;
    if (!sprite) return {0, 0};
    return {sprite->width / sprite->pixelsPerUnit, sprite->height / sprite->pixelsPerUnit};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    const Vec3 cam = transform().position();
    const float ppu = PixelsPerUnit();
    return {pixelWidth * 0.5f + (world.x - cam.x) * ppu,
            pixelHeight * 0.5f - (world.y - cam.y) * ppu};
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const Vec3 cam = transform().position();
    const float ppu = PixelsPerUnit();
    return {cam.x + (screen.x - pixelWidth * 0.5f) / ppu,
            cam.y - (screen.y - pixelHeight * 0.5f) / ppu, 0};
}

Camera* Camera::Main(Engine& engine) {
    // The first in the engine's object table, as a search of every object would find it.
    Camera* best = nullptr;
    for (Camera* cam : engine.cameras()) {
        const GameObject& go = cam->gameObject();
        if (cam->isDestroyed() || go.isDestroyed() || !go.activeInHierarchy()) continue;
        if (!best || go.handle().index < best->gameObject().handle().index) best = cam;
    }
    return best;
}

void Camera::Awake() {
    pixelWidth = engine().input.screenWidth;
    pixelHeight = engine().input.screenHeight;
}

}  // namespace eng
