#pragma once
// Which parts of the screen a new frame changes. Each frame is a back-to-front list of pieces
// (one drawn thing each: a content key and the pixels it may touch); compared with the last
// frame's list, the damage is where a piece appeared, vanished, changed, or moved in the drawing
// order relative to an unchanged piece. Outside the damage the new frame's pixels equal the
// last frame's, so a renderer whose target keeps its pixels redraws only the damage. No SDL.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    bool Intersects(const PixelRect& o) const;
    bool Contains(const PixelRect& o) const;
    PixelRect Union(const PixelRect& o) const;  // the bounding box of both (empty ones ignored)
    PixelRect Intersect(const PixelRect& o) const;
    long Area() const { return Empty() ? 0 : long(w) * h; }
    bool operator==(const PixelRect&) const = default;
};

struct DrawnPiece {
    uint64_t key = 0;   // equal keys: the same content drawn the same way
    PixelRect bounds;   // every pixel the piece may touch
    bool exact = true;  // draws the same pixels when cut by a clip rectangle; else it is
                        // redrawn whole (the damage grows to hold it)
};

class FrameDamage {
  public:
    // Takes this frame's pieces (back to front) and returns the damaged areas: disjoint, inside
    // `screen`, empty when the picture is unchanged. `full` (a new target, a new background, an
    // expose) damages the whole screen; `also` are areas to draw again all the same. Many small
    // areas merge into fewer larger ones.
    const std::vector<PixelRect>& Next(std::vector<DrawnPiece>&& pieces, PixelRect screen,
                                       bool full, const std::vector<PixelRect>& also = {});
    // The pieces of the frame last passed to Next.
    const std::vector<DrawnPiece>& pieces() const { return last_; }
    // Takes these as the last frame's pieces (what the screen shows, drawn some other way), for
    // the next frame to be compared with.
    void Assume(std::vector<DrawnPiece>&& pieces) { last_ = std::move(pieces); }

  private:
    void Add(PixelRect r);
    void Merge();
    bool GrowOverInexactPieces();
    // Merges the damage, grows it over pieces that cannot be cut, and returns it.
    const std::vector<PixelRect>& Settle();

    std::vector<DrawnPiece> last_;
    std::vector<PixelRect> damage_;
    std::vector<size_t> changed_;
    PixelRect screen_;
};

}  // namespace eng
