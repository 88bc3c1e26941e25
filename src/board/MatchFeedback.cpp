#include "board/MatchFeedback.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Tween.h"
#include "platform/UI.h"

MatchFeedback* MatchFeedback::current = nullptr;

void MatchFeedback::Awake() {
    current = this;
}

void MatchFeedback::OnDestroy() {
    if (current == this) current = nullptr;
}

void MatchFeedback::Triple(eng::Vec3 world, Config::ITEM_TYPE type) {
    if (current) current->PlayTriple(world, type);
}

void MatchFeedback::Win() {
    if (current) current->PlayWin();
}

eng::Color MatchFeedback::ItemColor(Config::ITEM_TYPE type) {
    // Hues a golden angle apart, so neighbouring kinds never look alike.
    const float hue = std::fmod(static_cast<float>(type) * 137.508f, 360.f) / 60.f;
    const float x = 1 - std::fabs(std::fmod(hue, 2.f) - 1);
    const float c = 0.85f, m = 0.15f;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x * c;
            break;
        case 1:
            r = x * c, g = c;
            break;
        case 2:
            g = c, b = x * c;
            break;
        case 3:
            g = x * c, b = c;
            break;
        case 4:
            r = x * c, b = c;
            break;
        default:
            r = c, b = x * c;
            break;
    }
    return {r + m, g + m, b + m, 1};
}

eng::Vec2 MatchFeedback::CanvasPoint(eng::Vec3 world) const {
    const eng::Camera* camera = eng::Camera::Main(engine());
    if (!camera || !canvas) return {};
    return canvas->ScreenToCanvas(camera->WorldToScreen(world), camera->pixelWidth,
                                  camera->pixelHeight);
}

void MatchFeedback::PlayTriple(eng::Vec3 world, Config::ITEM_TYPE type) {
    const double now = engine().time.time;
    combo_ = now - lastTriple_ < COMBO_SECONDS ? combo_ + 1 : 1;
    lastTriple_ = now;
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
    tweens.Kill(go);
    txtCombo->text = "Combo x" + std::to_string(combo_);
    txtCombo->color.a = 1;
    go.SetActive(true);
    go.rectTransform()->SetAnchoredPosition({at.x, at.y + 150});
    go.transform().SetLocalScale(eng::Vec3::One() * 0.6f);
    tweens.Scale(go.transform(), 1.f, 0.25f).SetEase(eng::Ease::OutBack);
    tweens.AnchorPosY(*go.rectTransform(), at.y + 260, 0.9f).SetEase(eng::Ease::OutQuad);
    tweens.Fade(*txtCombo, 0.f, 0.35f).SetDelay(0.55f).OnComplete([this] {
        txtCombo->gameObject().SetActive(false);
    });
}

void MatchFeedback::PlayWin() {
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
