/*
 * Turns two reports, a vanished triple and a win, into particles and text on the effects canvas.
 * The static entry points pass them to the current instance, if there is one. A triple updates the
 * combo count, takes the next burst in turn and, from the second quick triple on, restarts the one
 * shared combo text at the same point. A win hides that text before the confetti and stars play.
 */
#include "board/MatchFeedback.h"

#include <iterator>
#include <string>

#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Tween.h"
#include "platform/UI.h"

void MatchFeedback::Triple(eng::Vec3 world, Config::ITEM_TYPE type) {
    if (instance) instance->PlayTriple(world, type);
}

void MatchFeedback::Win() {
    if (instance) instance->PlayWin();
}

eng::Color MatchFeedback::ItemColor(Config::ITEM_TYPE type) {
    using eng::Color;
    // The main colour of each item's picture (the mean of its saturated pixels, a little
    // brighter), by item number 1..20.
    static constexpr Color kColours[] = {
        Color::Rgb(251, 57, 0),   Color::Rgb(255, 174, 17),  Color::Rgb(145, 76, 162),
        Color::Rgb(233, 70, 9),   Color::Rgb(179, 50, 23),   Color::Rgb(255, 103, 43),
        Color::Rgb(188, 176, 16), Color::Rgb(174, 178, 31),  Color::Rgb(253, 189, 2),
        Color::Rgb(255, 149, 0),  Color::Rgb(245, 147, 99),  Color::Rgb(200, 229, 11),
        Color::Rgb(225, 140, 12), Color::Rgb(122, 57, 28),   Color::Rgb(70, 94, 218),
        Color::Rgb(188, 228, 90), Color::Rgb(218, 206, 103), Color::Rgb(255, 35, 9),
        Color::Rgb(190, 146, 8),  Color::Rgb(189, 179, 23)};
    // Item 1 reads entry 0 and item 20 entry 19; zero, negative and larger values give white.
    const int i = static_cast<int>(type) - 1;
    return i >= 0 && i < static_cast<int>(std::size(kColours)) ? kColours[i] : Color::White();
}

eng::Vec2 MatchFeedback::CanvasPoint(eng::Vec3 world) const {
    const eng::Camera* camera = eng::Camera::Main(engine());
    if (!camera || !canvas) return {};
    return canvas->ScreenToCanvas(camera->WorldToScreen(world), camera->pixelWidth,
                                  camera->pixelHeight);
}

void MatchFeedback::PlayTriple(eng::Vec3 world, Config::ITEM_TYPE type) {
    const double now = engine().time.time;
    // Each triple is measured from the one before, not from the first: triples at 10.0, 11.5 and
    // 13.0 seconds count 1, 2, 3, while a gap of exactly 2.0 starts again at 1. The far negative
    // start time makes the very first triple count 1.
    combo_ = now - lastTriple_ < COMBO_SECONDS ? combo_ + 1 : 1;
    lastTriple_ = now;
    // Comes after the count, so combo() stays correct when nothing is drawn; the empty check also
    // keeps the modulo below from dividing by zero.
    if (Config::isReducedMotion || bursts.empty()) return;
    eng::ParticleSystem* burst = bursts[nextBurst_++ % bursts.size()];
    const eng::Vec2 at = CanvasPoint(world);
    burst->gameObject().SetActive(true);
    burst->gameObject().rectTransform()->SetAnchoredPosition(at);
    burst->startColor = ItemColor(type);
    burst->endColor = {burst->startColor.r, burst->startColor.g, burst->startColor.b, 0};
    burst->Clear();
    burst->Play();
    if (combo_ >= 2) ShowCombo(at);
}

void MatchFeedback::ShowCombo(eng::Vec2 at) {
    if (!txtCombo) return;
    eng::GameObject& go = txtCombo->gameObject();
    auto& tweens = engine().tweens();
    // The fade of an earlier cue ends by switching this object off, so it must be stopped before
    // the text is used again.
    tweens.Kill(go);
    txtCombo->text = "Combo x" + std::to_string(combo_);
    txtCombo->color = txtCombo->color->WithAlpha(1);
    go.SetActive(true);
    go.rectTransform()->SetAnchoredPosition({at.x, at.y + 150});
    go.transform().SetLocalScale(eng::Vec3::One() * 0.6f);
    tweens.Scale(go.transform(), 1.f, 0.25f).SetEase(eng::Ease::OutBack);
    tweens.AnchorPosY(*go.rectTransform(), at.y + 260, 0.9f).SetEase(eng::Ease::OutQuad);
    // Waits 0.55 s and fades for 0.35 s, so it ends together with the 0.9 s rise.
    tweens.Fade(*txtCombo, 0.f, 0.35f).SetDelay(0.55f).OnComplete([this] {
        txtCombo->gameObject().SetActive(false);
    });
}

void MatchFeedback::PlayWin() {
    if (txtCombo) {  // the win's own flourish takes over
        engine().tweens().Kill(txtCombo->gameObject());
        txtCombo->gameObject().SetActive(false);
    }
    // Tested only after the combo text is hidden, so a leftover cue goes away with reduced motion
    // too.
    if (Config::isReducedMotion) return;
    for (eng::ParticleSystem* c : confetti) {
        c->gameObject().SetActive(true);
        c->Clear();
        c->Play();
    }
    if (winStars) {
        winStars->gameObject().SetActive(true);
        winStars->Clear();
        winStars->Play();
    }
}
