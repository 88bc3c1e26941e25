/*
 * Plays animation records on a node: each enabled channel becomes a tween that Track configures
 * and stores in running_ under the record's kind, where StopAnimations and IsPlaying look it up.
 * The start values captured in Awake are the base for show, hide and state targets, so they must
 * be recorded before such a record plays. Position goes through the anchored position when the
 * node has a RectTransform, while rotation and scale go through the transform. Channels run side
 * by side, so one record can have several tweens under one kind.
 */
#include "platform/UIAnimation.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/UI.h"

namespace eng {

// Track reads this as it sets up each tween.
bool UIAnimSettings::ignoreTimeScale = false;

namespace {

template <class F>
void ForEachEnabled(const UIAnimation& a, F&& f) {
    // The channels have different types, so they are visited through their common base, which
    // holds the timing but not the from, to and by values.
    const UIAnimChannel* channels[] = {&a.move, &a.rotate, &a.scale, &a.fade};
    for (const UIAnimChannel* c : channels)
        if (c->enabled) f(*c);
}

Vec3 Mul(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

}  // namespace

// ---- records ---------------------------------------------------------------------------------

bool UIAnimation::IsEnabled() const {
    return move.enabled || rotate.enabled || scale.enabled || fade.enabled;
}

float UIAnimation::StartDelay() const {
    bool any = false;
    float delay = 0;
    ForEachEnabled(*this, [&](const UIAnimChannel& c) {
        // The first enabled channel replaces the initial 0, which would otherwise win every
        // minimum: delays of 0.3 and 0.2 give 0.2, not 0.
        delay = any ? std::min(delay, c.startDelay) : c.startDelay;
        any = true;
    });
    return delay;
}

float UIAnimation::TotalDuration() const {
    float total = 0;
    ForEachEnabled(
        *this, [&](const UIAnimChannel& c) { total = std::max(total, c.startDelay + c.duration); });
    return total;
}

// ---- node values -----------------------------------------------------------------------------

void UIAnimComponent::Awake() {
    // The start values are read before OnUIAwake, so a subclass can rely on them there, and
    // changes it makes to the node do not alter them.
    startPosition = Position();
    startRotation = transform().localEulerAngles();
    startScale = transform().localScale();
    startAlpha = Alpha();
    OnUIAwake();
}

Vec3 UIAnimComponent::Position() const {
    if (auto* rt = gameObject().rectTransform()) return Vec3(rt->anchoredPosition());
    return transform().localPosition();
}

void UIAnimComponent::SetPosition(Vec3 p) {
    // Only x and y reach a UI node; the z of p is dropped.
    if (auto* rt = gameObject().rectTransform())
        rt->SetAnchoredPosition(p.xy());
    else
        transform().SetLocalPosition(p);
}

bool UIAnimComponent::HasAlpha() const {
    return GetComponent<CanvasGroup>() || GetComponent<Graphic>();
}

float UIAnimComponent::Alpha() const {
    // The group comes before the graphic here, in SetAlpha and in PlayFade; all three must agree,
    // or a fade would start from one alpha and drive another.
    if (auto* g = GetComponent<CanvasGroup>()) return g->alpha;
    if (auto* g = GetComponent<Graphic>()) return g->color->a;
    return 1;
}

void UIAnimComponent::SetAlpha(float a) {
    if (auto* g = GetComponent<CanvasGroup>())
        g->alpha = a;
    else if (auto* gr = GetComponent<Graphic>())
        gr->color = gr->color->WithAlpha(a);
}

void UIAnimComponent::ResetPosition() {
    SetPosition(startPosition);
}
void UIAnimComponent::ResetRotation() {
    transform().SetLocalEulerAngles(startRotation);
}
void UIAnimComponent::ResetScale() {
    transform().SetLocalScale(startScale);
}
void UIAnimComponent::ResetAlpha() {
    SetAlpha(startAlpha);
}
void UIAnimComponent::ResetToStartValues() {
    ResetPosition();
    ResetRotation();
    ResetScale();
    ResetAlpha();
}

Vec3 UIAnimComponent::GetScaleFrom(const UIAnimation& a) const {
    return Mul(startScale, a.scale.from);
}
Vec3 UIAnimComponent::GetScaleTo(const UIAnimation& a) const {
    return Mul(startScale, a.scale.to);
}

// ---- running tweens by kind ------------------------------------------------------------------

void UIAnimComponent::Track(UIAnimationType kind, Tween t, const UIAnimChannel& c) {
    t.SetDelay(c.startDelay).SetEase(c.ease).SetUpdate(UIAnimSettings::ignoreTimeScale);
    // Finished tweens stay in the list until the next Track or a stop of their kind, which is why
    // IsPlaying also asks whether each is active.
    std::erase_if(running_, [](Running& r) { return !r.tween.IsActive(); });
    running_.push_back({kind, t});
}

void UIAnimComponent::StopAnimations(UIAnimationType kind) {
    // Completing a tween may start another one on this node; take the list first.
    std::vector<Running> stopping;
    // Entries leave running_ before any tween is killed, so a tween started by a completion can be
    // added safely and is not stopped by this same call.
    std::erase_if(running_, [&](Running& r) {
        if (r.kind != kind) return false;
        stopping.push_back(r);
        return true;
    });
    // Checked again just before the kill, because the list may hold tweens that have already
    // ended.
    for (Running& r : stopping)
        if (r.tween.IsActive()) r.tween.Kill(true);
}

bool UIAnimComponent::IsPlaying(UIAnimationType kind) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&](const Running& r) { return r.kind == kind && r.tween.IsActive(); });
}

// ---- show and hide ---------------------------------------------------------------------------

void UIAnimComponent::PlayMove(const UIAnimation& a, Vec3 from, Vec3 to) {
    if (!a.move.enabled) return;
    // The tween receives only its end value, so the node must be at `from` beforehand; this also
    // shows `from` during the start delay.
    SetPosition(from);
    auto& tw = engine().tweens();
    Tween t = gameObject().rectTransform()
                  ? tw.AnchorPos(*gameObject().rectTransform(), to.xy(), a.move.duration)
                  : tw.LocalMove(transform(), to, a.move.duration);
    Track(a.animationType, t, a.move);
}

void UIAnimComponent::PlayRotate(const UIAnimation& a, Vec3 from, Vec3 to) {
    if (!a.rotate.enabled) return;
    transform().SetLocalEulerAngles(from);
    Track(a.animationType, engine().tweens().LocalRotate(transform(), to, a.rotate.duration),
          a.rotate);
}

void UIAnimComponent::PlayScale(const UIAnimation& a, Vec3 from, Vec3 to) {
    if (!a.scale.enabled) return;
    transform().SetLocalScale(from);
    Track(a.animationType, engine().tweens().Scale(transform(), to, a.scale.duration), a.scale);
}

void UIAnimComponent::PlayFade(const UIAnimation& a, float from, float to) {
    if (!a.fade.enabled) return;
    auto& tw = engine().tweens();
    // A node with both components fades only its group; with neither, nothing is tracked and
    // IsPlaying does not see the fade.
    if (auto* g = GetComponent<CanvasGroup>()) {
        g->alpha = from;
        Track(a.animationType, tw.Fade(*g, to, a.fade.duration), a.fade);
    } else if (auto* gr = GetComponent<Graphic>()) {
        gr->color = gr->color->WithAlpha(from);
        Track(a.animationType, tw.Fade(*gr, to, a.fade.duration), a.fade);
    }
}

// ---- state -----------------------------------------------------------------------------------

void UIAnimComponent::PlayStateMove(const UIAnimation& a) {
    if (!a.move.enabled) return;
    // Starting from the current position avoids a jump when the node is away from its start, and
    // basing the target on startPosition keeps repeated plays from adding up.
    PlayMove(a, Position(), startPosition + a.move.by);
}
void UIAnimComponent::PlayStateRotate(const UIAnimation& a) {
    if (!a.rotate.enabled) return;
    PlayRotate(a, transform().localEulerAngles(), startRotation + a.rotate.by);
}
void UIAnimComponent::PlayStateScale(const UIAnimation& a) {
    if (!a.scale.enabled) return;
    // Here `by` is added, not multiplied: a start scale of 2 with by 0.1 ends at 2.1, whereas a
    // show record's factor of 1.1 would end at 2.2.
    PlayScale(a, transform().localScale(), startScale + a.scale.by);
}
void UIAnimComponent::PlayStateFade(const UIAnimation& a) {
    if (!a.fade.enabled) return;
    PlayFade(a, Alpha(), startAlpha + a.fade.by);
}

// ---- punch -----------------------------------------------------------------------------------

void UIAnimComponent::PlayPunchMove(const UIAnimation& a) {
    // Unlike the from/to players, a punch does not set the node first; it passes `by` to the tween
    // library as it is, so a scale punch is not multiplied by startScale.
    const auto& c = a.move;
    if (!c.enabled) return;
    auto& tw = engine().tweens();
    Tween t = gameObject().rectTransform()
                  ? tw.PunchAnchorPos(*gameObject().rectTransform(), c.by.xy(), c.duration,
                                      c.vibrato, c.elasticity)
                  : tw.PunchPosition(transform(), c.by, c.duration, c.vibrato, c.elasticity);
    Track(a.animationType, t, c);
}
void UIAnimComponent::PlayPunchRotate(const UIAnimation& a) {
    const auto& c = a.rotate;
    if (!c.enabled) return;
    Track(a.animationType,
          engine().tweens().PunchRotation(transform(), c.by, c.duration, c.vibrato, c.elasticity),
          c);
}
void UIAnimComponent::PlayPunchScale(const UIAnimation& a) {
    const auto& c = a.scale;
    if (!c.enabled) return;
    Track(a.animationType,
          engine().tweens().PunchScale(transform(), c.by, c.duration, c.vibrato, c.elasticity), c);
}

}  // namespace eng
