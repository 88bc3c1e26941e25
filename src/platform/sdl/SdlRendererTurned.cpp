#include <algorithm>
#include <cmath>

#include "platform/sdl/Rotate.h"
#include "platform/sdl/SdlRendererImpl.h"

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

namespace {

// The box of a turned quad from its source and edges; false when it shows nothing.
bool Place(Turned* out, const TurnPlan& plan) {
    for (int k = 0; k < 2; ++k) out->ex[k] = plan.ex[k] / 256.f, out->ey[k] = plan.ey[k] / 256.f;
    out->box =
        TurnBox(out->sw, out->sh, out->ex[0], out->ex[1], out->ey[0], out->ey[1], out->reach);
    return out->box.w > 0 && out->box.h > 0;
}

}  // namespace

bool SdlRenderer::Impl::TurnedOf(const Picture& pic, const TurnPlan& plan, Turned* out) {
    float *reach = &pic.reach, *opaqueReach = &pic.opaqueReach;
    if (plan.rw == pic.w && plan.rh == pic.h) {
        const SDL_Surface* px = FullOf(pic);
        out->pixels = static_cast<const uint32_t*>(px->pixels);
        out->pitch = px->pitch / 4;
    } else {
        Resized& r = resized[ScaledKey{&pic, 0, 0, pic.w, pic.h, plan.rw, plan.rh}];
        if (r.pixels.empty()) r.pixels = Resize(pic, 0, 0, pic.w, pic.h, plan.rw, plan.rh, false);
        r.lastUsed = frame;
        out->pixels = r.pixels.data();
        out->pitch = plan.rw;
        reach = &r.reach;
        opaqueReach = &r.opaqueReach;
    }
    out->sw = plan.rw, out->sh = plan.rh;
    // A round picture (a wheel, a light) turns within the circle of its visible pixels: a box
    // of the same size at every angle, smaller than the turned rectangle's.
    if (*reach < 0) *reach = VisibleReach(out->pixels, out->pitch, plan.rw, plan.rh);
    out->reach = *reach;
    if (*opaqueReach < 0) *opaqueReach = OpaqueReach(out->pixels, out->pitch, plan.rw, plan.rh);
    out->opaqueReach = *opaqueReach;
    return Place(out, plan);
}

bool SdlRenderer::Impl::TurnedTextOf(SDL_Texture* texture, const DrawVertex* quad, TurnPlan* plan,
                                     Turned* out) {
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (!texture || !PlanTurn(quad, kQuad, 6, plan)) return false;
    // Text textures of the software path are streaming: their lock hands out their own pixels.
    const TexturePixels px = PixelsOf(texture);
    if (!px.pixels || px.format != SDL_PIXELFORMAT_ARGB8888) return false;
    // Sampled as it was made, whatever the size it is drawn at, as a triangle fill samples it.
    out->pixels = px.pixels;
    out->pitch = px.pitch;
    out->sw = px.w, out->sh = px.h;
    out->reach = -1;
    return Place(out, *plan);
}

void SdlRenderer::Impl::AddTurned(const Turned& t, const TurnPlan& plan, SDL_Color color) {
    Command c;
    c.kind = Command::Kind::Turned;
    c.color = color;
    c.dst = {plan.cx + t.box.x, plan.cy + t.box.y, t.box.w, t.box.h};
    c.firstIndex = int(turns.size());
    turns.push_back(t);
    commands.push_back(c);
}

int SdlRenderer::Impl::RunTurned(const Command& c) {
    const Turned& t = turns[size_t(c.firstIndex)];
    const BlendTint tint{c.color.r, c.color.g, c.color.b, c.color.a};
    return BlendInPlace(c.dst, [&](uint32_t* pixels, int pitch, const SDL_Rect& area) {
        TurnOver(t.pixels, t.pitch, t.sw, t.sh, t.ex[0], t.ex[1], t.ey[0], t.ey[1], t.reach, t.box,
                 {area.x - c.dst.x, area.y - c.dst.y, area.w, area.h}, pixels, pitch, tint);
    });
}

}  // namespace eng
