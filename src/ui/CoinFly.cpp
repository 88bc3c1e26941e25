/*
 * Plays a burst of coin pictures from the last noted tap to a counter, on a canvas that the first
 * flight builds and later ones find again by name. NoteTap only stores a screen point and a
 * real-time stamp, so it has to run before Fly for the coins to leave from the tap. Fly converts
 * both ends into the coin canvas's own coordinates and gives each coin a move and a shrink. The
 * coin objects are reused from flight to flight.
 */
#include "ui/CoinFly.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "ui/PVCanvasScaler.h"

namespace coinfly {

namespace {

constexpr const char* kCanvasName = "CoinFlyCanvas";
constexpr int kOrder = 9500;              // above the popups and the effects, below the toasts
constexpr double kTapStaysSeconds = 1.5;  // a tap older than this won nothing that flies now

eng::Vec2 g_lastTap;
// Far enough in the past that no tap counts as recent before the first NoteTap.
double g_lastTapAt = -1e9;

eng::GameObject& BuildCanvas(eng::Engine& e) {
    eng::GameObject& go = e.CreateUIObject(kCanvasName);
    auto& canvas = go.AddComponent<eng::Canvas>();
    canvas.sortingOrder = kOrder;
    go.AddComponent<PVCanvasScaler>();
    // Fly converts screen points through this canvas in the same call, so it is fitted here
    // instead of waiting for the scaler's Start.
    canvas.Fit(e.input.screenWidth, e.input.screenHeight);
    const eng::SpritePtr coin = eng::Resources::LoadSprite("Sprite/icons/coin");
    for (int i = 0; i < kCoins; ++i) {
        eng::GameObject& c = e.CreateUIObject("coin" + std::to_string(i), &go.transform());
        c.rectTransform()->sizeDelta = {84, 84};
        auto& image = c.AddComponent<eng::Image>();
        image.sprite = coin;
        image.raycastTarget = false;
        c.SetActive(false);
    }
    return go;
}

// The node's centre in screen pixels.
eng::Vec2 ScreenCentre(const eng::Engine& e, const eng::GameObject& node) {
    const eng::RectTransform* rt = node.rectTransform();
    const eng::Canvas* canvas = node.GetComponentInParent<eng::Canvas>();
    if (!rt || !canvas) return {e.input.screenWidth / 2.f, e.input.screenHeight / 2.f};
    const eng::Vec2 centre = rt->rect().center();
    const eng::Vec3 world = rt->TransformPoint({centre.x, centre.y, 0});
    // The counter may sit on another canvas than the coins, so the point goes from its rect to
    // world, to its own canvas and then to screen pixels, which both canvases share.
    const eng::Vec3 local = canvas->transform().InverseTransformPoint(world);
    return canvas->CanvasToScreen(local.xy(), e.input.screenWidth, e.input.screenHeight);
}

}  // namespace

// No pointer is kept between calls: when the lookup finds nothing, Fly builds the canvas again.
eng::GameObject* Canvas(eng::Engine& e) {
    return e.Find(kCanvasName);
}

void NoteTap(eng::Engine& e, eng::Vec2 screen) {
    g_lastTap = screen;
    g_lastTapAt = e.time.realtimeSinceStartup;
}

void Fly(eng::Engine& e, const eng::GameObject& counter) {
    eng::GameObject* go = Canvas(e);
    if (!go) go = &BuildCanvas(e);
    const auto* canvas = go->GetComponent<eng::Canvas>();
    const int w = e.input.screenWidth, h = e.input.screenHeight;
    // A tap at 10.0 s still counts at 11.4 s but no longer at 11.5 s; after that the coins leave
    // from the screen's centre.
    const bool tapped = e.time.realtimeSinceStartup - g_lastTapAt < kTapStaysSeconds;
    const eng::Vec2 from =
        canvas->ScreenToCanvas(tapped ? g_lastTap : eng::Vec2{w / 2.f, h / 2.f}, w, h);
    const eng::Vec2 to = canvas->ScreenToCanvas(ScreenCentre(e, counter), w, h);
    auto& tweens = e.tweens();
    // 0.35 is the length of the tweens below, so the starts share the remaining 0.2 s: 0.025 s
    // apart for 8 coins. The last one starts at 0.175 s and lands at 0.525 s, inside kSeconds.
    const float step = (kSeconds - 0.35f) / kCoins;
    int i = 0;
    for (eng::Transform* t : go->transform().children()) {
        eng::GameObject& coin = t->gameObject();
        // A coin may still be flying from an earlier call; its old tweens would pull it to the old
        // target and switch it off during the new flight.
        tweens.Kill(coin);
        coin.SetActive(true);
        // Spread around the start on a small ring; the game's random numbers stay untouched.
        const float angle = 2.399963f * static_cast<float>(i);  // the golden angle
        const eng::Vec2 start{from.x + 60 * std::cos(angle), from.y + 40 * std::sin(angle)};
        coin.rectTransform()->SetAnchoredPosition(start);
        // The previous flight left the coin shrunk to 0.6.
        coin.transform().SetLocalScale(eng::Vec3::One());
        const float delay = step * static_cast<float>(i++);
        tweens.AnchorPos(*coin.rectTransform(), to, 0.35f)
            .SetDelay(delay)
            .SetEase(eng::Ease::InQuad)
            .SetUpdate(true);
        tweens.Scale(coin.transform(), 0.6f, 0.35f)
            .SetDelay(delay)
            .SetUpdate(true)
            .OnComplete([&coin] { coin.SetActive(false); });
    }
}

}  // namespace coinfly
