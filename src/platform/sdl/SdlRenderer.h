#pragma once
// Draws a DrawList with an SDL renderer (a window's, or a software renderer on a surface for
// screenshots): pictures loaded once per sprite, text through the text cache.
//
// Every frame is compared with the one before (FrameDamage): an unchanged picture is not drawn
// again. On a GPU the list is submitted as textured triangles, one call per run of a texture,
// whenever anything changed. On SDL's software renderer, whose target keeps its pixels, only
// the changed areas are drawn again, and axis-aligned pictures are copied from copies resized
// once to the size they are drawn at; turned pictures and text are sampled where they land, and
// the blends are our own, in the area's pixels read once (triangles only for shapes).
// There, what lies under a see-through piece over the whole screen (a popup's dim) is kept as a
// layer of its own: while the dim fades, each frame copies the layer and blends the dim over it
// instead of drawing the screen under it again; the layer itself is drawn again only where the
// pieces under the dim change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/FrameDamage.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlRenderer {
  public:
    // `fontFile`: the UI font (TTF) used for every Text. `targetFormat`: the SDL pixel format of
    // a software renderer's surface (0: its window's); the layer under a dim is kept in it, so
    // that blending into the layer gives the pixels blending into the target would.
    SdlRenderer(SDL_Renderer* renderer, std::string fontFile, uint32_t targetFormat = 0);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the main camera's background colour and draws the whole list (no present).
    void Draw(const DrawList& list);
    // Draws what differs from the last frame drawn and returns the areas drawn (in target
    // pixels; empty: the target already shows this list). `full` draws everything (a new or
    // resized target, lost window contents). No present.
    const std::vector<PixelRect>& DrawChanges(const DrawList& list, bool full);
    // Reads the large pictures of these sprites on a thread of its own, before they are first
    // drawn (a popup built but not open yet): the frame that shows one then neither decodes
    // nor halves it. Their pixels are kept until they are drawn. Software renderer only.
    void ReadAhead(const std::vector<const Sprite*>& sprites);
    // Whether only the changed areas are drawn (else every changed frame is drawn whole).
    bool drawsAreas() const;
    // SDL calls of the last drawn frame (copies, triangle batches, fills; the blends of our own
    // in a part of an area count once, as the copy of its pixels back).
    int lastBatchCount() const { return batches_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int batches_ = 0;
};

}  // namespace eng
