#include "platform/sdl/SdlRendererImpl.h"

#include <utility>

namespace eng {

// The layers under a popup's dim: what lies under it, and the dim over that.
bool SdlRenderer::Impl::LayersOf(int w, int h, bool* fresh) {
    *fresh = !layers[0].texture || layerW != w || layerH != h;
    if (!*fresh) return true;
    DropLayers();
    if (cannotLayer) return false;
    for (Layer& l : layers) {
        l.texture = SDL_CreateTexture(renderer, targetFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!l.texture) {
            DropLayers();
            cannotLayer = true;
            return false;
        }
        SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_NONE);
    }
    layerW = w, layerH = h;
    quietFrames = 0;
    return true;
}

void SdlRenderer::Impl::DropLayers() {
    bool dropped = false;
    for (Layer& l : layers) {
        if (l.texture) SDL_DestroyTexture(l.texture), dropped = true;
        l.texture = nullptr;
    }
    layerW = layerH = 0;
    // Two screens' worth of pixels: handed back at once, not kept for the next popup.
    if (dropped) ReturnFreedMemory();
}

size_t SdlRenderer::Impl::LayerSplit(const DrawList& list) const {
    // Front to back: the first see-through piece over the whole game screen (a popup's dim) puts
    // every piece behind it into the layer; an opaque one hides them anyway.
    const PixelRect game = GameScreenOf(list);
    if (game.Empty()) return 0;
    for (size_t i = pieces.size(); i-- > 1;) {
        if (prepared[i].cover.Contains(game)) return 0;
        if (pieces[i].bounds.Contains(game)) return i;
    }
    return 0;
}

bool SdlRenderer::Impl::HiddenOnScreen(const PixelRect& r) const {
    for (size_t k = 0; k < overCoverCount; ++k)
        if (overCovers[k].Contains(r)) return true;
    return false;
}

const std::vector<PixelRect>& SdlRenderer::Impl::DrawLayered(const DrawList& list,
                                                             std::vector<DrawnPiece>&& all,
                                                             size_t split, bool full, int* calls) {
    const PixelRect screen{0, 0, layerW, layerH};
    // Where a layer changes, every layer over it and the screen change too.
    layerAlso.clear();
    SDL_Texture* base = nullptr;
    size_t from = 0;
    for (int level = 0;; ++level) {
        const bool onScreen = level == kLayers;
        const size_t to = onScreen ? all.size() : split + size_t(level);
        FrameDamage& d = onScreen ? damage : layers[level].damage;
        SDL_Texture* target = onScreen ? nullptr : layers[level].texture;
        for (size_t k = 0; k < redrawSoon.size(); ++k)
            if (redrawSoonLevel[k] == level) layerAlso.push_back(redrawSoon[k]);
        drawingLevel = level;
        const std::vector<PixelRect>& changed = d.Next(
            std::vector(all.begin() + long(from), all.begin() + long(to)), screen, full, layerAlso);
        if (!changed.empty()) {
            if (target) SDL_SetRenderTarget(renderer, target);
            *calls += DrawAreas(list, changed, lastClear, d.pieces(), from, base);
            if (target) SDL_SetRenderTarget(renderer, nullptr);
        }
        if (onScreen) {
            NextRedraws();
            // At rest the layers cost copies that drawing straight would not: after a while
            // without a change of the whole screen the frame goes on without them, from the
            // pieces the screen shows now.
            const bool whole = changed.size() == 1 && changed[0].Contains(GameScreenOf(list));
            quietFrames = whole ? 0 : quietFrames + 1;
            if (quietFrames >= kQuietFrames) {
                std::vector<DrawnPiece> shown = layers[0].damage.pieces();
                for (int k = 1; k <= kLayers; ++k) {
                    const auto& more = k < kLayers ? layers[k].damage.pieces() : damage.pieces();
                    shown.insert(shown.end(), more.begin(), more.end());
                }
                damage.Assume(std::move(shown));
                DropLayers();
                overCoverCount = 0;
            }
            return changed;
        }
        layerAlso.assign(changed.begin(), changed.end());
        // What the pieces over the layers cover needs no drawing on the screen.
        if (level + 1 == kLayers)
            std::erase_if(layerAlso, [this](const PixelRect& r) { return HiddenOnScreen(r); });
        base = target;
        from = to;
    }
}

}  // namespace eng
