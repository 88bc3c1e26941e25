#include "platform/sdl/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "platform/sdl/AddOnLibraries.h"

namespace eng {

namespace {
constexpr size_t kKeepAtMost = 256;  // entries kept before stale ones are dropped
constexpr long kStaleFrames = 120;

struct Entry {
    TextCache::Rendered r;
    long lastUsed = 0;
};

SDL_Texture* ToTexture(SDL_Renderer* renderer, SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

void Free(TextCache::Rendered& r) {
    if (r.fill) SDL_DestroyTexture(r.fill);
    if (r.outline) SDL_DestroyTexture(r.outline);
    r = {};
}
}  // namespace

struct TextCache::Impl {
    SDL_Renderer* renderer;
    std::string fontFile;
    bool warned = false;
    const FontLibrary* ttf = nullptr;                // set with the first font opened
    std::map<std::pair<int, int>, TTF_Font*> fonts;  // (pixel size, outline) -> font
    std::unordered_map<std::string, Entry> entries;
    std::unordered_map<std::string, std::pair<FittedText, long>> fits;  // with last use
    long frame = 0;

    TTF_Font* Font(int px, int outline) {
        auto key = std::make_pair(px, outline);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        ttf = Fonts();  // without it, said once by the loader
        TTF_Font* f = ttf ? ttf->OpenFont(fontFile.c_str(), px) : nullptr;
        if (f) {
            ttf->SetFontHinting(f, TTF_HINTING_LIGHT);
            if (outline > 0) ttf->SetFontOutline(f, outline);
        } else if (ttf && !warned) {
            std::fprintf(stderr, "TileTrio: cannot open font %s: %s\n", fontFile.c_str(),
                         SDL_GetError());
            warned = true;
        }
        fonts[key] = f;
        return f;
    }
};

TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile)
    : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
    impl_->fontFile = std::move(fontFile);
}

TextCache::~TextCache() {
    for (auto& [k, e] : impl_->entries) Free(e.r);
    for (auto& [k, f] : impl_->fonts)
        if (f) impl_->ttf->CloseFont(f);
}

const TextCache::Rendered* TextCache::Get(const std::string& text, int pixelSize, int outlinePx,
                                          Align align) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    outlinePx = std::clamp(outlinePx, 0, 64);
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize) + ',' + std::to_string(outlinePx) + ',' +
           std::to_string(static_cast<int>(align));
    if (auto it = impl_->entries.find(key); it != impl_->entries.end()) {
        it->second.lastUsed = impl_->frame;
        return it->second.r.fill ? &it->second.r : nullptr;
    }
    Entry e;
    e.lastUsed = impl_->frame;
    const int wrapAlign = align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                          : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                  : TTF_WRAPPED_ALIGN_CENTER;
    const SDL_Color white{255, 255, 255, 255};
    if (TTF_Font* f = impl_->Font(pixelSize, 0)) {
        const FontLibrary& ttf = *impl_->ttf;
        ttf.SetFontWrappedAlign(f, wrapAlign);
        e.r.fill =
            ToTexture(impl_->renderer, ttf.RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0));
        if (e.r.fill) SDL_QueryTexture(e.r.fill, nullptr, nullptr, &e.r.width, &e.r.height);
        if (e.r.fill && outlinePx > 0) {
            if (TTF_Font* fo = impl_->Font(pixelSize, outlinePx)) {
                ttf.SetFontWrappedAlign(fo, wrapAlign);
                e.r.outline = ToTexture(impl_->renderer,
                                        ttf.RenderUTF8_Blended_Wrapped(fo, text.c_str(), white, 0));
                e.r.outlinePx = outlinePx;
            }
        }
    }
    auto& slot = impl_->entries[key] = e;
    return slot.r.fill ? &slot.r : nullptr;
}

void TextCache::EndFrame() {
    ++impl_->frame;
    if (impl_->fits.size() > kKeepAtMost)
        std::erase_if(impl_->fits, [this](const auto& kv) {
            return impl_->frame - kv.second.second > kStaleFrames;
        });
    if (impl_->entries.size() <= kKeepAtMost) return;
    for (auto it = impl_->entries.begin(); it != impl_->entries.end();) {
        if (impl_->frame - it->second.lastUsed > kStaleFrames) {
            Free(it->second.r);
            it = impl_->entries.erase(it);
        } else {
            ++it;
        }
    }
}

FittedText TextCache::Fit(const std::string& text, const TextFitRequest& r) {
    if (!r.wrap && !r.bestFit) return {text, r.pixelSize};
    std::string key = text;
    key += '\x1f';
    for (int v : {r.pixelSize, r.minPixelSize, int(r.wrap), int(r.bestFit),
                  static_cast<int>(r.boxWidth), static_cast<int>(r.boxHeight)})
        key += std::to_string(v) + ',';
    if (auto it = impl_->fits.find(key); it != impl_->fits.end()) {
        it->second.second = impl_->frame;
        return it->second.first;
    }
    TextMeasure measure;
    measure.width = [this](std::string_view line, int px) {
        int w = 0, h = 0;
        TTF_Font* f = impl_->Font(std::clamp(px, 1, 512), 0);
        if (f && !line.empty()) impl_->ttf->SizeUTF8(f, std::string(line).c_str(), &w, &h);
        return w;
    };
    measure.lineHeight = [this](int px) {
        TTF_Font* f = impl_->Font(std::clamp(px, 1, 512), 0);
        return f ? impl_->ttf->FontLineSkip(f) : px;
    };
    FittedText fitted = FitText(text, r, measure);
    impl_->fits[key] = {fitted, impl_->frame};
    return fitted;
}

size_t TextCache::size() const {
    return impl_->entries.size();
}

}  // namespace eng
