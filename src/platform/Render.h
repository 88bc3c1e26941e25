#pragma once
// Drawing data of the board: sprites, sprite renderers with sorting layers, the orthographic
// camera. Backends (SDL, null) read these; game code only sets them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace eng {

// A picture loaded by resource path. Pixel size comes from the file; borders (nine-slice) and
// pixels-per-unit from the sprite's metadata. The texture is the backend's business.
struct Sprite {
    std::string path;  // resource path, e.g. "Sprite/fruits/3"
    std::string file;  // file on disk
    // A number of its own for the backends' texture tables (0: none, look up by file).
    uint32_t id = 0;
    int width = 0, height = 0;
    float pixelsPerUnit = 100;
    struct Border {
        float left = 0, right = 0, top = 0, bottom = 0;
        bool IsZero() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    } border;
};
using SpritePtr = std::shared_ptr<const Sprite>;

// The project's sorting layers, back to front. UI canvases are placed in the same order.
int SortingLayerIndex(std::string_view name);  // unknown names sort as "Default"
const char* SortingLayerName(int index);
int SortingLayerCount();

// A sorting layer's name with its place in that order, found once when the name is set: the
// draw list reads the place of every sprite every frame.
class SortingLayer {
  public:
    SortingLayer(std::string_view name) : name_(name), index_(SortingLayerIndex(name_)) {}
    SortingLayer(const std::string& name) : SortingLayer(std::string_view(name)) {}
    SortingLayer(const char* name) : SortingLayer(std::string_view(name)) {}

    const std::string& name() const { return name_; }
    operator const std::string&() const { return name_; }
    int index() const { return index_; }
    friend bool operator==(const SortingLayer& a, std::string_view b) { return a.name_ == b; }

  private:
    std::string name_;
    int index_;
};

class SpriteRenderer : public Component {
  public:
    Drawn<SpritePtr> sprite{this};
    Drawn<Color> color{this, Color::White()};
    Drawn<SortingLayer> sortingLayerName{this, "Default"};
    Drawn<int> sortingOrder{this, 0};
    // Drawn size in world units; when zero the sprite's own size (pixels / pixelsPerUnit).
    // With a nine-slice sprite the borders keep their size and the middle stretches.
    Drawn<Vec2> size{this, {0, 0}};

    Vec2 DrawSize() const;
};

// Orthographic camera looking down the z axis; `orthographicSize` is half the visible height
// in world units. The host sets the viewport size in pixels.
class Camera : public Component {
  public:
    Drawn<float> orthographicSize{this, 5};
    Color backgroundColor = Color::Rgb(40, 40, 60);
    int pixelWidth = 1080, pixelHeight = 1920;

    float aspect() const { return pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 1; }
    // Screen pixels: origin top-left, y down.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    float PixelsPerUnit() const { return pixelHeight / (2 * orthographicSize); }

    // The first active camera of the scene.
    static Camera* Main(Engine& engine);

  protected:
    // Takes the screen size the engine knows (the hosts tell it again after a resize).
    void Awake() override;
};

}  // namespace eng
