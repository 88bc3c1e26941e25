#include "platform/sdl/SdlRendererImpl.h"

#include <cmath>

#include "platform/sdl/Rotate.h"

namespace eng {

namespace soft {

constexpr long kMostTurnedPixels = 1024l * 1024;

bool PlanTurn(const DrawVertex* verts, const int* idx, int count, TurnPlan* t) {
    if (count != 6) return false;
    const int b = idx[0];
    if (idx[1] != b + 1 || idx[2] != b + 2 || idx[3] != b || idx[4] != b + 2 || idx[5] != b + 3)
        return false;
    const DrawVertex &tl = verts[b], &tr = verts[b + 1], &br = verts[b + 2], &bl = verts[b + 3];
    if (tl.u != 0 || tl.v != 0 || tr.u != 1 || tr.v != 0 || br.u != 1 || br.v != 1 || bl.u != 0 ||
        bl.v != 1)
        return false;
    const float exX = tr.x - tl.x, exY = tr.y - tl.y, eyX = bl.x - tl.x, eyY = bl.y - tl.y;
    t->rw = int(std::lround(std::hypot(exX, exY)));
    t->rh = int(std::lround(std::hypot(eyX, eyY)));
    if (t->rw <= 0 || t->rh <= 0 || long(t->rw) * t->rh > kMostTurnedPixels) return false;
    t->ex[0] = int(std::lround(exX * 256)), t->ex[1] = int(std::lround(exY * 256));
    t->ey[0] = int(std::lround(eyX * 256)), t->ey[1] = int(std::lround(eyY * 256));
    t->cx = int(std::lround((tl.x + br.x) / 2));
    t->cy = int(std::lround((tl.y + br.y) / 2));
    return true;
}
}  // namespace soft

const Turned* SdlRenderer::Impl::TurnedOf(const Picture& pic, const TurnPlan& plan) {
    const TurnKey key{&pic, plan.rw, plan.rh, plan.ex[0], plan.ex[1], plan.ey[0], plan.ey[1]};
    auto it = turned.find(key);
    if (it == turned.end()) {
        const uint32_t* src = nullptr;
        int pitch = 0;
        float* reach = &pic.reach;
        if (plan.rw == pic.w && plan.rh == pic.h) {
            const SDL_Surface* px = FullOf(pic);
            src = static_cast<const uint32_t*>(px->pixels);
            pitch = px->pitch / 4;
        } else {
            Resized& r = resized[ScaledKey{&pic, 0, 0, pic.w, pic.h, plan.rw, plan.rh}];
            if (r.pixels.empty())
                r.pixels = Resize(pic, 0, 0, pic.w, pic.h, plan.rw, plan.rh, false);
            r.lastUsed = frame;
            src = r.pixels.data();
            pitch = plan.rw;
            reach = &r.reach;
        }
        // A round picture (a wheel, a light) turns within the circle of its visible pixels: a
        // box of the same size at every angle, smaller than the turned rectangle's.
        if (*reach < 0) *reach = VisibleReach(src, pitch, plan.rw, plan.rh);
        const float exX = plan.ex[0] / 256.f, exY = plan.ex[1] / 256.f, eyX = plan.ey[0] / 256.f,
                    eyY = plan.ey[1] / 256.f;
        const TurnedBox box = TurnBox(plan.rw, plan.rh, exX, exY, eyX, eyY, *reach);
        if (box.w <= 0 || box.h <= 0) return nullptr;
        Turned entry;
        entry.x = box.x, entry.y = box.y, entry.w = box.w, entry.h = box.h;
        entry.texture = SpareFor(box.w, box.h);
        void* pixels = nullptr;
        int outPitch = 0;
        const SDL_Rect rect{0, 0, box.w, box.h};
        if (!entry.texture || SDL_LockTexture(entry.texture, &rect, &pixels, &outPitch) != 0) {
            if (entry.texture) SDL_DestroyTexture(entry.texture);
            return nullptr;
        }
        TurnInto(src, pitch, plan.rw, plan.rh, exX, exY, eyX, eyY, *reach, box,
                 static_cast<uint32_t*>(pixels), outPitch / 4);
        SDL_UnlockTexture(entry.texture);
        it = turned.emplace(key, entry).first;
    }
    it->second.lastUsed = frame;
    return &it->second;
}

SDL_Texture* SdlRenderer::Impl::SpareFor(int w, int h) {
    // The smallest spare it fits in, unless that is twice its size: written over in place.
    auto best = spares.end();
    for (auto s = spares.begin(); s != spares.end(); ++s)
        if (s->w >= w && s->h >= h && long(s->w) * s->h <= 2l * w * h &&
            (best == spares.end() || long(s->w) * s->h < long(best->w) * best->h))
            best = s;
    if (best != spares.end()) {
        SDL_Texture* t = best->texture;
        spares.erase(best);
        return t;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace eng
