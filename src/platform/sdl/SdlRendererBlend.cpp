#include <algorithm>

#include "platform/sdl/Blend.h"
#include "platform/sdl/SdlRendererImpl.h"

namespace eng {

namespace soft {

TexturePixels PixelsOf(SDL_Texture* texture) {
    TexturePixels px;
    int access = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_QueryTexture(texture, &px.format, &access, &px.w, &px.h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING ||
        (px.format != SDL_PIXELFORMAT_ARGB8888 && px.format != SDL_PIXELFORMAT_RGB888) ||
        SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return {};
    SDL_UnlockTexture(texture);
    px.pixels = static_cast<const uint32_t*>(pixels);
    px.pitch = pitch / 4;
    return px;
}

}  // namespace soft

SDL_Texture* SdlRenderer::Impl::TextureFrom(const SDL_Surface* s, bool opaque) {
    const uint32_t format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    const uint32_t has = s->format->format;
    // RGB888 is ARGB8888 with its alpha byte left out: the same pixels serve either.
    if (software && (has == SDL_PIXELFORMAT_ARGB8888 || has == format)) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
        if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) == 0) return t;
        if (t) SDL_DestroyTexture(t);
    }
    return SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(s));
}

bool SdlRenderer::Impl::RunOwnCopy(const Command& c, int* calls) {
    // A copy at its own size (SDL stretches the others), from pixels that can be read.
    if (!software || c.nearest || c.src.w != c.dst.w || c.src.h != c.dst.h) return false;
    const TexturePixels px = PixelsOf(c.texture);
    if (!px.pixels || c.src.x < 0 || c.src.y < 0 || c.src.x + c.src.w > px.w ||
        c.src.y + c.src.h > px.h)
        return false;
    const BlendTint tint{c.color.r, c.color.g, c.color.b, c.color.a};
    const bool opaque = px.format == SDL_PIXELFORMAT_RGB888;
    // An opaque copy is blended only to fade it (its colour is in its pixels), and a copy that
    // replaces the target is not tinted.
    if ((opaque || !c.blend) && (c.color.r & c.color.g & c.color.b) != 255) return false;
    if (!c.blend && c.color.a != 255) return false;
    *calls = BlendInPlace(
        c.dst,
        [&](uint32_t* pixels, int pitch, const SDL_Rect& area) {
            const uint32_t* from = px.pixels + size_t(c.src.y + area.y - c.dst.y) * px.pitch +
                                   (c.src.x + area.x - c.dst.x);
            for (int y = 0; y < area.h; ++y) {
                const uint32_t* row = from + size_t(y) * px.pitch;
                uint32_t* to = pixels + size_t(y) * pitch;
                if (!c.blend && opaque)
                    for (int x = 0; x < area.w; ++x) to[x] = row[x] | 0xff000000u;
                else if (!c.blend)
                    std::copy(row, row + area.w, to);
                else if (opaque)
                    FadeOverRow(row, to, area.w, c.color.a);
                else
                    BlendRow(row, to, area.w, tint);
            }
        },
        !c.blend);
    return *calls >= 0;
}

int SdlRenderer::Impl::FillInPlace(const SDL_Rect& dst, SDL_Color color) {
    const uint32_t argb = 0xff000000u | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    return BlendInPlace(
        dst,
        [&](uint32_t* pixels, int pitch, const SDL_Rect& area) {
            for (int y = 0; y < area.h; ++y) {
                uint32_t* row = pixels + size_t(y) * pitch;
                std::fill(row, row + area.w, argb);
            }
        },
        true);
}

int SdlRenderer::Impl::BlendInPlace(const SDL_Rect& dst, const BlendFunction& blend,
                                    bool paintsAll) {
    // Within the clip rectangle (an empty one, as SDL clips, shows nothing).
    SDL_Rect clip, area = dst;
    SDL_RenderGetClipRect(renderer, &clip);
    if (SDL_RenderIsClipEnabled(renderer) && !SDL_IntersectRect(&dst, &clip, &area)) return 0;
    if (area.w <= 0 || area.h <= 0) return 0;
    auto holds = [](const SDL_Rect& outer, const SDL_Rect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    };
    int calls = 0;
    if (!canvas.open || !holds(canvas.rect, area)) {
        // The target's pixels of the part being drawn, read once for every blend of ours in it
        // (unless the first paints all of them) and copied back before SDL draws again.
        calls = CloseCanvas();
        const SDL_Rect rect = holds(canvasBounds, area) ? canvasBounds : area;
        SDL_Texture* tex = ScratchFor(rect.w, rect.h);
        const SDL_Rect part{0, 0, rect.w, rect.h};
        void* pixels = nullptr;
        int pitch = 0;
        if (!tex || SDL_LockTexture(tex, &part, &pixels, &pitch) != 0) return -1;
        const bool whole = paintsAll && SDL_RectEquals(&rect, &area);
        if (!whole && SDL_RenderReadPixels(renderer, &rect, scratchFormat, pixels, pitch) != 0) {
            SDL_UnlockTexture(tex);
            return -1;
        }
        canvas = {true, rect, static_cast<uint32_t*>(pixels), pitch / 4};
    }
    blend(canvas.pixels + size_t(area.y - canvas.rect.y) * canvas.pitch + (area.x - canvas.rect.x),
          canvas.pitch, area);
    return calls;
}

int SdlRenderer::Impl::CloseCanvas() {
    if (!canvas.open) return 0;
    canvas.open = false;
    SDL_UnlockTexture(scratch);
    // All of it goes back, whatever the clip rectangle is now (a masked piece's, inside it).
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderSetClipRect(renderer, &canvas.rect);
    const SDL_Rect part{0, 0, canvas.rect.w, canvas.rect.h};
    SDL_RenderCopy(renderer, scratch, &part, &canvas.rect);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    return 1;
}

SDL_Texture* SdlRenderer::Impl::ScratchFor(int w, int h) {
    scratchUsed = frame;
    CloseCanvas();
    if (scratch && scratchW >= w && scratchH >= h) return scratch;
    if (scratch) SDL_DestroyTexture(scratch);
    // Read in the target's own format where that is a plain 32-bit one (a copy each way), else
    // converted both ways.
    scratchFormat =
        targetFormat == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    scratchW = std::max(w, scratchW), scratchH = std::max(h, scratchH);
    scratch =
        SDL_CreateTexture(renderer, scratchFormat, SDL_TEXTUREACCESS_STREAMING, scratchW, scratchH);
    if (scratch) SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_NONE);
    if (!scratch) scratchW = scratchH = 0;
    return scratch;
}

void SdlRenderer::Impl::DropIdleScratch() {
    if (!scratch || frame - scratchUsed <= kStaleNearbyFrames) return;
    SDL_DestroyTexture(scratch);
    scratch = nullptr;
    scratchW = scratchH = 0;
}

}  // namespace eng
