#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/sdl/TextCache.h"

namespace eng {

// The draw list's vertices are handed to SDL as they are.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

struct SdlRenderer::Impl {
    SDL_Renderer* renderer;
    TextCache text;
    std::unordered_map<std::string, SDL_Texture*> textures;  // by file; null: failed to load
    // SDL's software renderer draws axis-aligned quads as blits with truncated integer rects,
    // which leaves hairline gaps between the cells of a nine-slice panel. On it, vertices are
    // snapped to whole pixels so that neighbouring quads share their edges exactly.
    bool snapToPixels = false;
    std::vector<DrawVertex> snapped;
    Impl(SDL_Renderer* r, std::string font) : renderer(r), text(r, std::move(font)) {
        SDL_RendererInfo info;
        snapToPixels = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
    const SDL_Vertex* Vertices(const std::vector<DrawVertex>& v) {
        if (!snapToPixels) return reinterpret_cast<const SDL_Vertex*>(v.data());
        snapped = v;
        for (DrawVertex& p : snapped) {
            p.x = std::round(p.x);
            p.y = std::round(p.y);
        }
        return reinterpret_cast<const SDL_Vertex*>(snapped.data());
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontFile)
    : impl_(std::make_unique<Impl>(renderer, std::move(fontFile))) {
    if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG))
        std::fprintf(stderr, "TileTrio: PNG support missing: %s\n", IMG_GetError());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [file, t] : impl_->textures)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* SdlRenderer::TextureFor(const Sprite& sprite) {
    auto it = impl_->textures.find(sprite.file);
    if (it != impl_->textures.end()) return it->second;
    SDL_Texture* t = IMG_LoadTexture(impl_->renderer, sprite.file.c_str());
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    } else {
        std::fprintf(stderr, "TileTrio: cannot load %s: %s\n", sprite.file.c_str(), IMG_GetError());
    }
    impl_->textures[sprite.file] = t;
    return t;
}

void SdlRenderer::Draw(const DrawList& list) {
    SDL_Renderer* r = impl_->renderer;
    const Color bg = list.clearColor();
    SDL_SetRenderDrawColor(r, Uint8(std::lround(bg.r * 255)), Uint8(std::lround(bg.g * 255)),
                           Uint8(std::lround(bg.b * 255)), 255);
    SDL_RenderClear(r);
    batches_ = 0;

    const SDL_Vertex* verts = impl_->Vertices(list.vertices());
    const int vertCount = static_cast<int>(list.vertices().size());
    const int* idx = list.indices().data();
    const auto& items = list.items();
    // Consecutive items of one texture are contiguous in the index list: one call for them.
    for (size_t i = 0; i < items.size();) {
        const DrawItem& item = items[i];
        if (item.text) {
            DrawText(item);
            ++i;
            continue;
        }
        const Sprite* sprite = item.sprite;
        SDL_Texture* tex = sprite ? TextureFor(*sprite) : nullptr;
        const int first = item.firstIndex;
        int count = item.indexCount;
        size_t j = i + 1;
        while (j < items.size() && !items[j].text && items[j].sprite == sprite &&
               items[j].firstIndex == first + count) {
            count += items[j].indexCount;
            ++j;
        }
        if (!sprite || tex) {
            SDL_RenderGeometry(r, tex, verts, vertCount, idx + first, count);
            ++batches_;
        }
        i = j;
    }
    impl_->text.EndFrame();
}

void SdlRenderer::DrawText(const DrawItem& item) {
    const Text& t = *item.text;
    const float ppu = item.pixelsPerUnit > 0 ? item.pixelsPerUnit : 1;
    const int px = static_cast<int>(std::lround(t.fontSize * ppu));
    const int outlinePx =
        t.outlineColor.a > 0 ? static_cast<int>(std::lround(t.outlineWidth * ppu)) : 0;
    const auto align = t.alignment == Text::Align::Left    ? TextCache::Align::Left
                       : t.alignment == Text::Align::Right ? TextCache::Align::Right
                                                           : TextCache::Align::Center;
    const TextCache::Rendered* rendered = impl_->text.Get(t.text, px, outlinePx, align);
    if (!rendered) return;

    // Place the block in the node's rect: horizontally by alignment, vertically centred.
    const float w = rendered->width / ppu, h = rendered->height / ppu;
    const Rect& rc = item.rect;
    float x = rc.center().x - w / 2;
    if (t.alignment == Text::Align::Left) x = rc.xMin;
    if (t.alignment == Text::Align::Right) x = rc.xMax() - w;
    const Rect block{x, rc.center().y - h / 2, w, h};

    std::vector<DrawVertex> v;
    std::vector<int> ix;
    auto submit = [&](SDL_Texture* tex, Rect r, Color c) {
        v.clear();
        ix.clear();
        drawgeo::Quad(v, ix, item.toScreen, r, {}, c);
        SDL_RenderGeometry(impl_->renderer, tex, impl_->Vertices(v), static_cast<int>(v.size()),
                           ix.data(), static_cast<int>(ix.size()));
        ++batches_;
    };
    if (rendered->outline) {
        const float o = rendered->outlinePx / ppu;
        Color oc = t.outlineColor;
        oc.a *= item.color.a / std::max(t.color.a, 1e-6f);  // follows the text's fades
        submit(rendered->outline, {block.xMin - o, block.yMin - o, w + 2 * o, h + 2 * o}, oc);
    }
    submit(rendered->fill, block, item.color);
}

}  // namespace eng
