#include "platform/sdl/SdlRendererImpl.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/sdl/AddOnLibraries.h"
#include "platform/sdl/Resample.h"

namespace eng {

void soft::ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Pictures, their resized and tinted copies, and the rules for how long each is kept.

std::vector<Picture*> SdlRenderer::Impl::AllPictures() {
    std::vector<Picture*> all;
    for (Picture& p : pictures) all.push_back(&p);
    for (auto& [f, p] : picturesByFile) all.push_back(&p);
    return all;
}

void SdlRenderer::Impl::Free(Picture& p) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    if (p.pixels) SDL_FreeSurface(p.pixels);
    p = {};
}

Picture& SdlRenderer::Impl::SlotOf(const Sprite& sprite) {
    if (sprite.id == 0) return picturesByFile[sprite.file];
    if (sprite.id >= pictures.size()) pictures.resize(sprite.id + 1);
    return pictures[sprite.id];
}

Picture& SdlRenderer::Impl::PictureOf(const Sprite& sprite) {
    Picture& p = SlotOf(sprite);
    if (!p.loaded) Load(p, sprite.file);
    p.id = sprite.id;
    if (p.keptUntilDrawn) {  // first drawn: its pixels go as any picture's do
        p.keptUntilDrawn = false;
        p.pixelsUsed = frame;
    }
    return p;
}

// Pictures this large take milliseconds to decode: read ahead.
constexpr long kReadAheadPixels = 128l * 1024;

void SdlRenderer::Impl::ReadAhead(const std::vector<const Sprite*>& sprites) {
#ifdef __EMSCRIPTEN__
    return;  // no thread to read on
#endif
    if (!software || !Images()) return;  // the library opens here, not on the loader's thread
    for (const Sprite* s : sprites) {
        if (long(s->width) * s->height < kReadAheadPixels) continue;
        Picture& p = SlotOf(*s);
        // Loaded when drawn, or read ahead and its halving still kept (a popup not opened for
        // a minute lets it go: it is read again).
        if (p.readingAhead || (p.loaded && (!p.wasReadAhead || p.pixels ||
                                            halved.count(ScaledKey{&p, 0, 0, p.w, p.h, 1, -2}))))
            continue;
        p.readingAhead = true;
        p.id = s->id;
        readingAhead.emplace(s->file, Reading{s->id, !s->border.IsZero()});
        loader.Ask(s->file);
    }
}

bool SdlRenderer::Impl::ReadAgain(const Picture& p) {
#ifdef __EMSCRIPTEN__
    return false;  // no thread: read when needed
#else
    if (!software || p.pixels || p.readFailed) return false;
    if (!p.readingAhead) {
        p.readingAhead = true;
        readingAhead.emplace(p.file, Reading{p.id, false});
        loader.Ask(p.file);
    }
    return true;
#endif
}

PictureLoader::Read SdlRenderer::Impl::ReadPicture(const std::string& file) {
    PictureLoader::Read r;
    r.pixels = Decode(file);
    if (!r.pixels) return r;
    r.opaque = AllOpaque(r.pixels);
    r.uniform = OneColour(r.pixels, &r.colour);
    r.half = ResamplePixels(static_cast<const uint32_t*>(r.pixels->pixels), r.pixels->pitch / 4,
                            r.pixels->w, r.pixels->h, (r.pixels->w + 1) / 2, (r.pixels->h + 1) / 2);
    return r;
}

void SdlRenderer::Impl::TakeReadAhead() {
    for (PictureLoader::Read& r : loader.Take()) {
        auto slot = readingAhead.find(r.file);
        Picture* p = nullptr;
        bool keep = false;
        if (slot != readingAhead.end()) {
            Sprite s;
            s.id = slot->second.id;
            keep = slot->second.keep;
            s.file = r.file;
            p = &SlotOf(s);
            readingAhead.erase(slot);
        }
        if (p) p->readingAhead = false;
        if (p && p->loaded && !p->pixels && r.pixels && r.pixels->w == p->w &&
            r.pixels->h == p->h) {
            // Read again for a copy its halving would not do (drawn from the halving meanwhile),
            // or ahead once more: its pixels go as any picture's do, its halving is kept.
            ++picturesMade;
            p->pixels = std::exchange(r.pixels, nullptr);
            p->pixelsUsed = frame;
            if (Resized& half = halved[ScaledKey{p, 0, 0, p->w, p->h, 1, -2}];
                half.pixels.empty()) {
                half.pixels = std::move(r.half);
                half.lastUsed = frame;
            }
        } else if (p && p->loaded && !p->pixels) {
            p->readFailed = true;  // read when needed, as if never read ahead
        } else if (p && !p->loaded && r.pixels) {
            // Read ahead: what it is and its halving are kept, its pixels only when asked (its
            // copies of half its size or less come from the halving; larger ones read it again).
            p->loaded = p->wasReadAhead = true;
            p->w = r.pixels->w, p->h = r.pixels->h;
            p->file = r.file;
            p->opaque = r.opaque;
            p->uniform = r.uniform;
            p->colour = r.colour;
            Resized& half = halved[ScaledKey{p, 0, 0, p->w, p->h, 1, -2}];
            half.pixels = std::move(r.half);
            half.lastUsed = frame;
            if (keep) {
                ++picturesMade;
                p->pixels = std::exchange(r.pixels, nullptr);
                p->pixelsUsed = frame;
                p->keptUntilDrawn = true;
            }
        }
        SDL_FreeSurface(r.pixels);
    }
}

void SdlRenderer::Impl::Load(Picture& p, const std::string& file) {
    p.loaded = true;
    ++picturesMade;
    const ImageLibrary* images = Images();
    if (!images) return;  // said once when it failed to open
    if (!software) {
        p.texture = images->LoadTexture(renderer, file.c_str());
    } else if ((p.pixels = Decode(file))) {
        p.opaque = AllOpaque(p.pixels);
        p.uniform = OneColour(p.pixels, &p.colour);
        p.w = p.pixels->w, p.h = p.pixels->h;
        p.file = file;
        p.pixelsUsed = frame;
    }
    if (p.texture) {
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    } else if (!p.pixels) {
        std::fprintf(stderr, "TileTrio: cannot load %s: %s\n", file.c_str(), SDL_GetError());
    }
}

SDL_Surface* SdlRenderer::Impl::Decode(const std::string& file) {
    SDL_Surface* s = Images() ? Images()->Load(file.c_str()) : nullptr;
    if (!s) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return argb;
}

const SDL_Surface* SdlRenderer::Impl::FullOf(const Picture& p) {
    p.pixelsUsed = frame;
    if (p.pixels) return p.pixels;
    ++picturesMade;
    p.pixels = Decode(p.file);
    if (p.pixels && (p.pixels->w != p.w || p.pixels->h != p.h)) {
        SDL_FreeSurface(p.pixels);
        p.pixels = nullptr;
    }
    if (!p.pixels) {
        std::fprintf(stderr, "TileTrio: cannot load %s again: %s\n", p.file.c_str(),
                     SDL_GetError());
        p.pixels = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    return p.pixels;
}

SDL_Texture* SdlRenderer::Impl::TextureOf(Picture& p, bool passing) {
    p.textureKept = std::max(p.textureKept, frame + (passing ? kStaleNearbyFrames : kStaleFrames));
    if (!p.texture && p.w > 0) {
        ++picturesMade;
        p.texture = TextureFrom(FullOf(p), p.opaque);
        if (p.texture) {
            SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        }
    }
    return p.texture;
}

int SdlRenderer::Impl::OpaqueRun(const Picture& p, const QuadPlan& q, Side side) {
    const ScaledKey key{&p, q.x, q.y, q.w, q.h, int(side), -1};
    if (auto it = opaqueRuns.find(key); it != opaqueRuns.end()) return it->second;
    const SDL_Surface* px = FullOf(p);
    auto at = [&](int i, int j) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(px->pixels) +
                                                            size_t(q.y + j) * px->pitch);
        return (row[q.x + i] >> 24) == 0xff;
    };
    const bool across = side == Side::FromLeft || side == Side::FromRight || side == Side::Whole;
    const int n = across ? q.w : q.h, m = across ? q.h : q.w;
    int run = 0;
    for (; run < n; ++run) {
        const int line = side == Side::FromRight || side == Side::FromBottom ? n - 1 - run : run;
        bool opaque = true;
        for (int t = 0; opaque && t < m; ++t) opaque = across ? at(line, t) : at(t, line);
        if (!opaque) break;
    }
    if (side == Side::Whole && run < n) run = 0;
    return opaqueRuns[key] = run;
}

const Scaled* SdlRenderer::Impl::ScaledOf(const Picture& p, int x, int y, int w, int h, int dw,
                                          int dh, bool nearby, uint32_t tint, bool passing) {
    const ScaledKey key{&p, x, y, w, h, dw, dh, tint};
    auto it = scaled.find(key);
    // A copy made for a passing size is resized from the smallest halving that will do, more
    // coarsely than a copy of its own size: a picture that comes to rest at that size is made
    // again, so that it shows as a full redraw would draw it.
    if (it != scaled.end() && it->second.nearby && !nearby) {
        DropScaled(it);
        std::erase(passingCopies, key);
        it = scaled.end();
    }
    if (it == scaled.end()) {
        // A passing tint (a fade) makes a copy a frame: from untinted pixels kept meanwhile.
        std::vector<uint32_t> out = tint != kUntinted && passing
                                        ? UntintedOf(p, x, y, w, h, dw, dh)
                                        : Resize(p, x, y, w, h, dw, dh, nearby);
        if (tint != kUntinted) Tint(out, tint);
        Scaled s;
        s.opaque = std::all_of(out.begin(), out.end(), [](uint32_t v) { return v >> 24 == 0xff; });
        if (SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(
                out.data(), dw, dh, 32, dw * 4,
                s.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888)) {
            s.texture = TextureFrom(surf, s.opaque);
            SDL_FreeSurface(surf);
        }
        if (!s.texture) return nullptr;
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
        s.nearby = nearby;
        s.bytes = long(dw) * dh * 4;
        scaledBytes += s.bytes;
        it = scaled.emplace(key, s).first;
        if (passing || nearby) passingCopies.push_back(key);
    }
    it->second.lastUsed = frame;
    return &it->second;
}

std::vector<uint32_t> SdlRenderer::Impl::Resize(const Picture& p, int x, int y, int w, int h,
                                                int dw, int dh, bool nearby) {
    const uint32_t* px = nullptr;
    int pitch = 0, sw = w, sh = h;
    for (int level = 1;
         (level == 1 || nearby) && (sw > 1 || sh > 1) && (sw + 1) / 2 >= dw && (sh + 1) / 2 >= dh;
         ++level) {
        const std::vector<uint32_t>& half = HalvedOf(p, x, y, w, h, level);
        sw = (sw + 1) / 2, sh = (sh + 1) / 2, pitch = sw;
        px = half.data();
        if (sw == dw && sh == dh) return half;  // the halving itself
    }
    if (!px) {
        const SDL_Surface* full = FullOf(p);
        px = reinterpret_cast<const uint32_t*>(static_cast<const char*>(full->pixels) +
                                               size_t(y) * full->pitch) +
             x;
        pitch = full->pitch / 4;
    }
    return ResamplePixels(px, pitch, sw, sh, dw, dh);
}

std::vector<uint32_t> SdlRenderer::Impl::UntintedOf(const Picture& p, int x, int y, int w, int h,
                                                    int dw, int dh) {
    Resized& r = untinted[ScaledKey{&p, x, y, w, h, dw, dh}];
    r.lastUsed = frame;
    if (r.pixels.empty()) r.pixels = Resize(p, x, y, w, h, dw, dh, false);
    return r.pixels;
}

const std::vector<uint32_t>& SdlRenderer::Impl::HalvedOf(const Picture& p, int x, int y, int w,
                                                         int h, int level) {
    Resized& r = halved[ScaledKey{&p, x, y, w, h, level, -2}];
    r.lastUsed = frame;
    if (!r.pixels.empty()) return r.pixels;
    int sw = w, sh = h;
    for (int k = 1; k < level; ++k) sw = (sw + 1) / 2, sh = (sh + 1) / 2;
    const uint32_t* src;
    int pitch;
    if (level == 1) {
        const SDL_Surface* full = FullOf(p);
        src = reinterpret_cast<const uint32_t*>(static_cast<const char*>(full->pixels) +
                                                size_t(y) * full->pitch) +
              x;
        pitch = full->pitch / 4;
    } else {
        src = HalvedOf(p, x, y, w, h, level - 1).data();
        pitch = sw;
    }
    r.pixels = ResamplePixels(src, pitch, sw, sh, (sw + 1) / 2, (sh + 1) / 2);
    return r.pixels;
}

const Scaled* SdlRenderer::Impl::CopyFor(const Picture& p, int x, int y, int w, int h, int dw,
                                         int dh, SDL_Rect* src, bool* nearby, SDL_Color* tint) {
    *nearby = false;
    const ScaledKey key{&p, x, y, w, h, dw, dh};
    Asked& size = askedSize[key];
    Asked& region = askedRegion[ScaledKey{&p, x, y, w, h, 0, 0}];
    // This size the frame before (or already in this one: another piece of the same size).
    const bool steady = size.frame == frame - 1 || size.frame == frame;
    // The region the frame before, but not at this size: it grows or shrinks. Other pieces of
    // the region held at their sizes (the menu's ribbon under a popup's) do not make a passing
    // size steady.
    if (region.frame != frame) region.before = region.frame;
    const bool drawnBefore = region.before == frame - 1;
    const bool changing = drawnBefore && !steady;
    size.frame = region.frame = frame;
    // Larger than the region's halving while the picture's own pixels were let go: stretched
    // from the halving (kept), `tint` left to SDL, while they are read again on the loader's
    // thread; as usual once they are back.
    const int hw = (w + 1) / 2, hh = (h + 1) / 2;
    auto standIn = [&](int cw, int ch) {
        return (cw > hw || ch > hh) && !p.pixels &&
               halved.count(ScaledKey{&p, x, y, w, h, 1, -2}) && ReadAgain(p);
    };
    auto to = [](int v, int from, int into) { return int(long(v) * into / from); };
    auto stretchedFrom = [&](int cw, int ch) {
        *nearby = true;
        *src = {to(src->x, dw, cw), to(src->y, dh, ch), std::clamp(to(src->w, dw, cw), 1, cw),
                std::clamp(to(src->h, dh, ch), 1, ch)};
        return ScaledOf(p, x, y, w, h, cw, ch, true);
    };
    if (!changing || scaled.count(key)) {
        QuadPlan part;
        part.x = x, part.y = y, part.w = w, part.h = h;
        // The whole picture is opaque throughout when the picture is.
        const bool whole = x == 0 && y == 0 && w == p.w && h == p.h;
        const bool opaque = p.opaque || (!whole && OpaqueRun(p, part, Side::Whole) == w);
        SDL_Color baked = *tint;
        if (opaque) baked.a = 255;
        ScaledKey tinted = key;
        tinted.tint = Packed(baked);
        if (!scaled.count(tinted) && standIn(dw, dh)) return stretchedFrom(hw, hh);
        if (tinted.tint == kUntinted) return ScaledOf(p, x, y, w, h, dw, dh);
        // Another tint the frame before (a fade, a colour tween): its copy is dropped soon.
        Asked& held = askedTint[tinted];
        const bool passing = drawnBefore && held.frame < frame - 1;
        held.frame = frame;
        *tint = {255, 255, 255, opaque ? tint->a : Uint8(255)};
        return ScaledOf(p, x, y, w, h, dw, dh, false, tinted.tint, passing);
    }
    *nearby = true;
    const auto [bw, bh] = NearbyCopySize(w, h, dw, dh);
    const bool fromPicture = bw >= w || bh >= h;
    if ((!fromPicture || !p.texture) && standIn(bw, bh)) return stretchedFrom(hw, hh);
    if (fromPicture) {  // no smaller than the picture: stretched from the picture
        *src = {x + to(src->x, dw, w), y + to(src->y, dh, h), std::max(1, to(src->w, dw, w)),
                std::max(1, to(src->h, dh, h))};
        return nullptr;
    }
    return stretchedFrom(bw, bh);
}

void SdlRenderer::Impl::DropScaled(
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    scaledBytes -= it->second.bytes;
    scaled.erase(it);
}

namespace {
// Whether something last used at frame `used` is stale when it may go `after` frames unused;
// `next` keeps the first frame at which one of those kept goes stale.
struct Staleness {
    long frame;
    long next = std::numeric_limits<long>::max();
    bool operator()(long used, long after) {
        if (frame - used > after) return true;
        next = std::min(next, used + after + 1);
        return false;
    }
};
}  // namespace

void SdlRenderer::Impl::EndFrame() {
    text.EndFrame();
    // A cache is swept when it grew or when something in it may have gone stale (the first
    // such frame its last sweep found): using what is kept only makes it stale later, so a
    // screen at rest walks none of them. The larger ones are swept for growth every tenth
    // frame. `run` sweeps and returns the size it leaves.
    auto sweep = [this](SweepGate& gate, size_t size, bool growthCounts, auto&& run) {
        if (!(growthCounts && size != gate.size) && frame < gate.next) return;
        Staleness stale{frame};
        gate.size = run(stale);
        gate.next = stale.next;
    };
    DropIdleScratch();
    sweep(gates.resized, resized.size(), true, [&](Staleness& stale) {
        std::erase_if(resized,
                      [&](const auto& kv) { return stale(kv.second.lastUsed, kStaleFrames); });
        return resized.size();
    });
    sweep(gates.solids, solids.size(), true, [&](Staleness& stale) {
        std::erase_if(solids, [&](auto& kv) {
            if (!stale(kv.second.lastUsed, kStaleNearbyFrames)) return false;
            SDL_DestroyTexture(kv.second.texture);
            return true;
        });
        return solids.size();
    });
    sweep(gates.halved, halved.size(), true, [&](Staleness& stale) {
        std::erase_if(halved, [&](const auto& kv) {
            // ScaledKey of a halving: its level in dw.
            return stale(kv.second.lastUsed,
                         kv.first.dw == 1 ? kStaleHalvingFrames : kStaleNearbyFrames);
        });
        return halved.size();
    });
    sweep(gates.untinted, untinted.size(), true, [&](Staleness& stale) {
        std::erase_if(untinted, [&](const auto& kv) {
            return stale(kv.second.lastUsed, kStaleNearbyFrames);
        });
        return untinted.size();
    });
    sweep(gates.passing, passingCopies.size(), true, [&](Staleness& stale) {
        std::erase_if(passingCopies, [&](const ScaledKey& k) {
            auto it = scaled.find(k);
            if (it != scaled.end() && !stale(it->second.lastUsed, 1)) return false;
            if (it != scaled.end()) DropScaled(it);
            return true;
        });
        return passingCopies.size();
    });
    ++frame;
    const bool tenth = frame % 10 == 0;
    if (software)
        sweep(gates.pictures, picturesMade, tenth, [&](Staleness& stale) {
            for (auto* p : AllPictures()) {
                if (p->texture && stale(p->textureKept, 0)) {
                    SDL_DestroyTexture(p->texture);
                    p->texture = nullptr;
                }
                if (p->pixels && !p->keptUntilDrawn && stale(p->pixelsUsed, kStalePixelsFrames)) {
                    SDL_FreeSurface(p->pixels);
                    p->pixels = nullptr;
                }
            }
            return picturesMade;
        });
    const long before = scaledBytes;
    if (scaledBytes > kMostScaledBytes) gates.scaled.next = frame;
    sweep(gates.scaled, scaled.size(), tenth, [&](Staleness& stale) {
        for (auto it = scaled.begin(); it != scaled.end();) {
            auto following = std::next(it);
            if (stale(it->second.lastUsed, it->second.nearby ? kStaleNearbyFrames : kStaleFrames))
                DropScaled(it);
            it = following;
        }
        if (scaledBytes > kMostScaledBytes) {
            std::vector<std::pair<long, ScaledKey>> byAge;
            for (const auto& [k, v] : scaled) byAge.emplace_back(v.lastUsed, k);
            std::sort(byAge.begin(), byAge.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [used, k] : byAge) {
                if (scaledBytes <= kMostScaledBytes * 3 / 4 || used >= frame - 1) break;
                DropScaled(scaled.find(k));
            }
            // Still over: the copies in use are swept again next frame.
            if (scaledBytes > kMostScaledBytes) stale.next = frame + 1;
        }
        return scaled.size();
    });
    const std::pair<SweepGate*, decltype(askedSize)*> asked[] = {{&gates.askedSize, &askedSize},
                                                                 {&gates.askedRegion, &askedRegion},
                                                                 {&gates.askedTint, &askedTint}};
    for (const auto& entry : asked) {
        auto* map = entry.second;
        sweep(*entry.first, map->size(), tenth, [&](Staleness& stale) {
            std::erase_if(*map, [&](const auto& kv) { return stale(kv.second.frame, 2); });
            return map->size();
        });
    }
    // Many small copies freed stay in the allocator's pools: hand them back.
    if (before - scaledBytes > (4l << 20)) ReturnFreedMemory();
}

}  // namespace eng
