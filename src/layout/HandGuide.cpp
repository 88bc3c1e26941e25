#include "layout/HandGuide.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"

namespace {

// Sprite/icons/hand.png (128 x 128) points up; its fingertip sits 16 pixels left of the
// picture's centre and 56 above it.
constexpr float kTipX = -16.f / 128.f, kTipY = 56.f / 128.f;

// Where the hand's centre goes so that its fingertip lands on `tip`, for a hand of `size`
// turned by `degrees`.
eng::Vec2 CentreForTip(eng::Vec2 tip, float size, float degrees) {
    const float rad = degrees * 3.14159265f / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float x = kTipX * size, y = kTipY * size;
    return {tip.x - (cs * x - sn * y), tip.y - (sn * x + cs * y)};
}

// World units: a little wider than a tile (1.2), so the hand reads at a glance.
constexpr float kTileHandSize = 1.55f;
// Canvas units: the hand over a booster button.
constexpr float kButtonHandSize = 190.f;

eng::GameObject& BuildTileHand(eng::Engine& e, eng::Transform* parent) {
    eng::Engine::BuildScope scope(e);
    eng::GameObject& root = e.CreateObject(kHandGuideTemplate, parent);
    eng::GameObject& hand = e.CreateObject("hand", &root.transform());
    // Fingertip on the root's point, the hand below and to the right of it, slightly turned.
    const eng::Vec2 c = CentreForTip({0.05f, -0.1f}, kTileHandSize, 18);
    hand.transform().SetLocalPosition({c.x, c.y, 0});
    hand.transform().SetLocalEulerAngles({0, 0, 18});
    auto& r = hand.AddComponent<eng::SpriteRenderer>();
    r.sprite = eng::Resources::LoadSprite("Sprite/icons/hand");
    r.size = {kTileHandSize, kTileHandSize};
    r.sortingLayerName = "TutUI";
    r.sortingOrder = 100;
    auto& tap = hand.AddComponent<HandTapLoop>();
    tap.press = {-0.12f, 0.16f, 0};
    return root;
}

eng::GameObject& BuildButtonHand(eng::Engine& e, eng::Transform* parent) {
    eng::Engine::BuildScope scope(e);
    eng::GameObject& root = e.CreateUIObject(kHandGuide2Template, parent);
    root.rectTransform()->sizeDelta = {0, 0};
    eng::GameObject& hand = e.CreateUIObject("hand", &root.transform());
    auto* rt = hand.rectTransform();
    rt->sizeDelta = {kButtonHandSize, kButtonHandSize};
    // Upside down, coming from above: the fingertip a little above the button's centre, so the
    // button's icon stays visible under the finger.
    rt->SetAnchoredPosition(CentreForTip({0, 30}, kButtonHandSize, 165));
    hand.transform().SetLocalEulerAngles({0, 0, 165});
    auto& img = hand.AddComponent<eng::Image>();
    img.sprite = eng::Resources::LoadSprite("Sprite/icons/hand");
    img.raycastTarget = false;  // taps go to the button underneath
    auto& tap = hand.AddComponent<HandTapLoop>();
    tap.press = {-8, -26, 0};
    return root;
}

}  // namespace

void RegisterHandGuideTemplates(eng::Engine& engine) {
    if (!engine.HasTemplate(kHandGuideTemplate))
        engine.RegisterTemplate(kHandGuideTemplate, BuildTileHand);
    if (!engine.HasTemplate(kHandGuide2Template))
        engine.RegisterTemplate(kHandGuide2Template, BuildButtonHand);
}

void HandTapLoop::Awake() {
    rest_ = transform().localPosition();
    restScale_ = transform().localScale();
}

void HandTapLoop::OnEnable() {
    transform().SetLocalPosition(rest_);
    transform().SetLocalScale(restScale_);
    auto& tw = engine().tweens();
    move_ = tw.LocalMove(transform(), rest_ + press, halfPeriod)
                .SetEase(eng::Ease::InOutSine)
                .SetLoops(-1, eng::LoopType::Yoyo);
    scale_ = tw.Scale(transform(), restScale_ * pressScale, halfPeriod)
                 .SetEase(eng::Ease::InOutSine)
                 .SetLoops(-1, eng::LoopType::Yoyo);
}

void HandTapLoop::OnDisable() {
    move_.Kill();
    scale_.Kill();
}
