#include "platform/sdl/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/sdl/AddOnLibraries.h"

namespace eng {

namespace {
constexpr size_t kKeepAtMost = 256;  // entries kept before stale ones are dropped
constexpr long kStaleFrames = 120;
// Each font object holds its own face and glyphs (about 200 KB): fitting text to a box, or a
// popup scaling in, asks for many sizes once. Past this many, those not used a while close.
constexpr size_t kFontsKeptAtMost = 8;

struct Entry {
    TextCache::Rendered r;
    long lastUsed = 0;
};

// SDL's software renderer keeps a streaming texture in the same pixels as a static one, and its
// lock hands them out: there text textures are streaming ARGB8888, so that a turned text can be
// blended from its pixels.
bool OnSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Texture* ToTexture(SDL_Renderer* renderer, SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = nullptr;
    if (OnSoftwareRenderer(renderer)) {
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) {
            t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  argb->w, argb->h);
            if (t && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) != 0) {
                SDL_DestroyTexture(t);
                t = nullptr;
            }
            SDL_FreeSurface(argb);
        }
    }
    if (!t) t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

// How far the pen moves over `piece` (a line without breaks).
int Advance(const FontLibrary& ttf, TTF_Font* font, std::string_view piece) {
    int w = 0, h = 0;
    if (font && !piece.empty()) ttf.SizeUTF8(font, std::string(piece).c_str(), &w, &h);
    return w;
}

// The surface as ARGB8888 (the one given, or a converted copy that replaces it).
SDL_Surface* AsArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

// Paints `piece` (ARGB8888, white text with straight alpha) over `out` at (x, y).
void PaintOver(SDL_Surface* out, const SDL_Surface* piece, int x, int y) {
    const int x0 = std::max(0, -x), x1 = std::min(piece->w, out->w - x);
    const int y0 = std::max(0, -y), y1 = std::min(piece->h, out->h - y);
    for (int row = y0; row < y1; ++row) {
        const auto* from = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(piece->pixels) + size_t(row) * size_t(piece->pitch));
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                               size_t(row + y) * size_t(out->pitch));
        for (int col = x0; col < x1; ++col) {
            const uint32_t a = from[col] >> 24, b = to[col + x] >> 24;
            to[col + x] = (a + b * (255 - a) / 255) << 24 | 0xFFFFFFu;
        }
    }
}

// The ten digits of one font, measured and rendered once: a rolling counter draws them again
// and again.
struct Digits {
    int advance[10] = {};
    SDL_Surface* glyph[10] = {};  // ARGB8888; null where the font draws nothing
};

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
    const FontLibrary* ttf = nullptr;  // set with the first font opened
    struct OpenFont {
        TTF_Font* font = nullptr;
        long lastUsed = 0;
    };
    std::map<std::pair<int, int>, OpenFont> fonts;  // (pixel size, outline) -> font
    std::unordered_map<std::string, Entry> entries;
    std::unordered_map<std::string, std::pair<FittedText, long>> fits;  // with last use
    long frame = 0;

    TTF_Font* Font(int px, int outline) {
        auto key = std::make_pair(px, outline);
        if (auto it = fonts.find(key); it != fonts.end()) {
            it->second.lastUsed = frame;
            return it->second.font;
        }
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
        fonts[key] = {f, frame};
        return f;
    }

    std::map<TTF_Font*, Digits> digits;
    const Digits& DigitsOf(TTF_Font* f) {
        if (auto it = digits.find(f); it != digits.end()) return it->second;
        Digits& d = digits[f];
        const SDL_Color white{255, 255, 255, 255};
        for (int k = 0; k < 10; ++k) {
            const char digit[2] = {char('0' + k), 0};
            d.advance[k] = Advance(*ttf, f, digit);
            d.glyph[k] = AsArgb(ttf->RenderUTF8_Blended(f, digit, white));
        }
        return d;
    }
    int PieceAdvance(TTF_Font* f, std::string_view piece) {
        if (piece.size() == 1 && piece[0] >= '0' && piece[0] <= '9')
            return DigitsOf(f).advance[piece[0] - '0'];
        return Advance(*ttf, f, piece);
    }

    // The text in tabular figures (TextLayout.h), laid out with the plain font `measure` and
    // drawn with `draw`, which is `measure` or its outlined copy, whose pieces are larger by
    // `pad` on every side (and start `pad` further left, which the larger canvas makes up
    // for). Lines stand `measure`'s line skip apart, aligned within the widest.
    SDL_Surface* RenderTabular(TTF_Font* measure, TTF_Font* draw, int pad, const std::string& text,
                               Align align) {
        auto advance = [&](std::string_view piece) { return PieceAdvance(measure, piece); };
        std::vector<TabularLine> lines;
        int width = 0;
        for (size_t start = 0;;) {
            const size_t end = std::min(text.find('\n', start), text.size());
            lines.push_back(
                LayOutTabular(std::string_view(text).substr(start, end - start), advance));
            width = std::max(width, lines.back().width);
            if (end == text.size()) break;
            start = end + 1;
        }
        if (width <= 0) return nullptr;
        const int skip = ttf->FontLineSkip(measure);
        const int height = int(lines.size() - 1) * skip + ttf->FontHeight(measure);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width + 2 * pad, height + 2 * pad, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
        if (!out) return nullptr;
        SDL_FillRect(out, nullptr, 0x00FFFFFFu);
        const Digits& glyphs = DigitsOf(draw);
        const SDL_Color white{255, 255, 255, 255};
        for (size_t i = 0; i < lines.size(); ++i) {
            const int spare = width - lines[i].width;
            const int x = align == Align::Left ? 0 : align == Align::Right ? spare : spare / 2;
            for (const TextRun& run : lines[i].runs) {
                const int at = x + run.x, y = int(i) * skip;
                if (run.text.size() == 1 && run.text[0] >= '0' && run.text[0] <= '9') {
                    if (const SDL_Surface* g = glyphs.glyph[run.text[0] - '0'])
                        PaintOver(out, g, at, y);
                    continue;
                }
                SDL_Surface* piece =
                    AsArgb(ttf->RenderUTF8_Blended(draw, std::string(run.text).c_str(), white));
                if (!piece) continue;  // nothing to draw (blanks only)
                PaintOver(out, piece, at, y);
                SDL_FreeSurface(piece);
            }
        }
        return out;
    }
};

TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile)
    : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
    impl_->fontFile = std::move(fontFile);
}

TextCache::~TextCache() {
    for (auto& [k, e] : impl_->entries) Free(e.r);
    for (auto& [f, d] : impl_->digits)
        for (SDL_Surface* g : d.glyph)
            if (g) SDL_FreeSurface(g);
    for (auto& [k, f] : impl_->fonts)
        if (f.font) impl_->ttf->CloseFont(f.font);
}

const TextCache::Rendered* TextCache::Get(const std::string& text, int pixelSize, int outlinePx,
                                          Align align, bool tabularDigits) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    outlinePx = std::clamp(outlinePx, 0, 64);
    tabularDigits = tabularDigits && HasDigit(text);  // without digits it is the same text
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize) + ',' + std::to_string(outlinePx) + ',' +
           std::to_string(static_cast<int>(align)) + (tabularDigits ? ",t" : "");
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
        // The font's own layout, or the same with digits set in cells.
        auto render = [&](TTF_Font* font, int pad) {
            if (tabularDigits) return impl_->RenderTabular(f, font, pad, text, align);
            ttf.SetFontWrappedAlign(font, wrapAlign);
            return ttf.RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
        };
        e.r.fill = ToTexture(impl_->renderer, render(f, 0));
        if (e.r.fill) SDL_QueryTexture(e.r.fill, nullptr, nullptr, &e.r.width, &e.r.height);
        if (e.r.fill && outlinePx > 0) {
            if (TTF_Font* fo = impl_->Font(pixelSize, outlinePx)) {
                e.r.outline = ToTexture(impl_->renderer, render(fo, outlinePx));
                e.r.outlinePx = outlinePx;
            }
        }
    }
    auto& slot = impl_->entries[key] = e;
    return slot.r.fill ? &slot.r : nullptr;
}

void TextCache::EndFrame() {
    ++impl_->frame;
    if (impl_->fonts.size() > kFontsKeptAtMost) {
        [[maybe_unused]] const size_t before = impl_->fonts.size();
        std::erase_if(impl_->fonts, [this](auto& kv) {
            if (impl_->frame - kv.second.lastUsed <= kStaleFrames) return false;
            if (kv.second.font) impl_->ttf->CloseFont(kv.second.font);
            return true;
        });
#ifdef __GLIBC__
        // A face is many small blocks: hand the pages they leave back.
        if (impl_->fonts.size() < before) malloc_trim(0);
#endif
    }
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
    for (int v : {r.pixelSize, r.minPixelSize, int(r.wrap), int(r.bestFit), int(r.tabularDigits),
                  static_cast<int>(r.boxWidth), static_cast<int>(r.boxHeight)})
        key += std::to_string(v) + ',';
    if (auto it = impl_->fits.find(key); it != impl_->fits.end()) {
        it->second.second = impl_->frame;
        return it->second.first;
    }
    TextMeasure measure;
    measure.width = [this, tabular = r.tabularDigits](std::string_view line, int px) {
        TTF_Font* f = impl_->Font(std::clamp(px, 1, 512), 0);
        if (!f) return 0;
        if (!tabular || !HasDigit(line)) return Advance(*impl_->ttf, f, line);
        return LayOutTabular(line,
                             [&](std::string_view piece) { return impl_->PieceAdvance(f, piece); })
            .width;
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
