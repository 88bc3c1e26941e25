#pragma once
// The frame's draw list: every active sprite renderer and UI graphic, sorted back to front and
// turned into textured triangles in screen pixels. Building it needs no SDL; the SDL renderer
// submits it, the null renderer only builds it.
//
// Order, back to front:
//   1. sprites seen through a camera other than the main one (a background camera: a sprite is
//      drawn through the nearest camera among its ancestors, else through Camera::Main);
//   2. everything else by sorting layer (the project's list), then
//        - board sprites before the canvases of the same layer,
//        - sorting order (a canvas's graphics use the canvas's order),
//        - sprites with equal order: farther (larger z) first,
//        - then hierarchy order (a canvas draws its subtree in child order, later on top).
// A canvas sits on its own `sortingLayerName` ("UI" unless the scene says otherwise).
// Alpha: the colour's alpha; UI graphics also multiply every CanvasGroup above them.
// Clipping: graphics under a RectMask2D carry its screen rectangle (nested masks intersect);
// one wholly outside it is left out.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace eng {

class Engine;
class Camera;
struct Sprite;
class Text;
class ComponentKinds;

// 2x3 affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const;
};

// Same memory layout as the SDL renderer's vertex (position, RGBA bytes, texture coordinate).
struct DrawVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

struct DrawItem {
    const Sprite* sprite = nullptr;  // null with geometry: a plain coloured shape
    const Text* text = nullptr;      // text is laid out by the renderer (needs the font)
    int firstIndex = 0, indexCount = 0;
    // Text only: local rectangle, local -> screen map, tint with alpha, canvas pixels per unit.
    Rect rect;
    Affine2 toScreen;
    Color color;
    float pixelsPerUnit = 1;
    // Inside a RectMask2D: drawn only within `clip` (screen pixels).
    bool clipped = false;
    Rect clip;
};

class DrawList {
  public:
    // Collects and sorts the scene for a screen of this many pixels, whose top-left corner lies
    // at `origin` of the target (a game shown in a column of a wider window).
    void Build(Engine& engine, int pixelWidth, int pixelHeight, Vec2 origin = {});

    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    Color clearColor() const { return clearColor_; }
    // The game's screen within the target, as passed to Build.
    Rect screen() const { return screen_; }
    // How many objects the last Build read; the entries of the others' subtrees were those of
    // the Build before, nothing in them having changed.
    size_t visitedObjects() const { return visited_; }
    // Whether item i is drawn exactly as item i of this list's Build before: the same sprite
    // renderer's picture, with nothing it is drawn from changed (its vertices are the same).
    bool SameAsLast(size_t i) const { return i < same_.size() && same_[i]; }
    // A number of every Build of any list, and that of this list's Build before (0: none).
    uint64_t build() const { return build_; }
    uint64_t lastBuild() const { return lastBuild_; }

    struct Entry;  // one collected renderer or graphic with its sort key

  private:
    void Emit(const Entry& e);
    void Push(const DrawItem& item, const Entry& e);
    void EmitParticles(const Entry& e, DrawItem& item);

    std::vector<Entry> entries_;
    // The walk takes the last walk's entries of every subtree in which nothing changed (see the
    // transforms' draw marks), for the same engine, main camera, view and screen.
    std::vector<Entry> lastEntries_;
    bool walked_ = false;
    const Engine* walkedEngine_ = nullptr;
    const Camera* walkedCamera_ = nullptr;
    Affine2 walkedView_;
    Rect walkedScreen_;
    uint64_t walkedEpoch_ = 0;
    size_t visited_ = 0;
    uint64_t build_ = 0, lastBuild_ = 0;
    std::vector<const void*> sources_, lastSources_;  // each item's sprite renderer, if any
    std::vector<uint8_t> same_;
    struct SortKey {
        uint64_t hi, lo;
        bool operator<(const SortKey& o) const { return hi != o.hi ? hi < o.hi : lo < o.lo; }
    };
    std::vector<SortKey> order_;
    std::vector<uint32_t> lastOrder_;  // entry indices in the last frame's drawing order
    std::vector<DrawItem> items_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    Color clearColor_;
    Rect screen_;
    std::unique_ptr<ComponentKinds> kinds_;
    uint32_t id_;  // this list's number in the transforms' draw caches

  public:
    DrawList();
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;
};

// Geometry helpers shared with the tests: append to `verts`/`idx`, local units mapped by `m`.
namespace drawgeo {
struct Uv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the top edge of the picture
};
void Quad(std::vector<DrawVertex>& verts, std::vector<int>& idx, const Affine2& m, Rect r, Uv uv,
          Color c);
// Nine-slice: borders in local units (shrunk in proportion when the rect is smaller);
// uvBorder in texture fractions.
void Sliced(std::vector<DrawVertex>& verts, std::vector<int>& idx, const Affine2& m, Rect r,
            float left, float right, float top, float bottom, Uv uvBorder, Color c);
// Radial fill of `amount` (0..1) around the rect's centre, starting at `origin`
// (0 bottom, 1 right, 2 top, 3 left), clockwise or not.
void Radial(std::vector<DrawVertex>& verts, std::vector<int>& idx, const Affine2& m, Rect r,
            float amount, int origin, bool clockwise, Color c);
}  // namespace drawgeo

}  // namespace eng
