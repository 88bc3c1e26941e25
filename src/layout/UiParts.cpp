/*
 * Creates UI objects for the screen builders in layers: a node placed by anchor, offset and size,
 * then an image, text or particle system put on it, and ready combinations such as pictures,
 * labels and round buttons. New nodes hang under the given parent at once, and callers get a
 * reference to the object or component for further changes. No state is kept between calls.
 */
#include "layout/UiParts.h"

#include "layout/Presets.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "ui/ButtonLook.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

namespace ui_parts {

eng::GameObject& Node(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                      eng::Vec2 anchor, eng::Vec2 at, eng::Vec2 size) {
    eng::GameObject& go = e.CreateUIObject(name, &parent.transform());
    auto& rt = *go.rectTransform();
    // Both anchors share one point, so the rect does not stretch with its parent and sizeDelta is
    // its full size: {100, 50} stays 100 by 50 however large the parent is.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    return go;
}

eng::GameObject& Stretch(eng::Engine& e, const std::string& name, eng::GameObject& parent) {
    eng::GameObject& go = e.CreateUIObject(name, &parent.transform());
    go.rectTransform()->StretchToParent();
    return go;
}

eng::Image& AddImage(eng::GameObject& go, const std::string& sprite, bool sliced) {
    auto& img = go.AddComponent<eng::Image>();
    img.sprite = eng::Resources::LoadSprite(sprite);
    if (sliced) img.type = eng::Image::Type::Sliced;
    // Pictures are laid over hit areas, as the face and icon are in RoundButton; as raycast
    // targets they would take the taps meant for the button below.
    img.raycastTarget = false;
    return img;
}

eng::Image& Picture(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                    const std::string& sprite, eng::Vec2 at, eng::Vec2 size) {
    return AddImage(Node(e, name, parent, {0.5f, 0.5f}, at, size), sprite);
}

eng::ParticleSystem& Emitter(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                             eng::Vec2 anchor, eng::Vec2 at, const char* sprite, int burst) {
    eng::GameObject& go = Node(e, name, parent, anchor, at, {10, 10});
    auto& fx = go.AddComponent<eng::ParticleSystem>();
    if (sprite) fx.sprite = eng::Resources::LoadSprite(std::string("Sprite/ui/") + sprite);
    // Both fields get the same number, so the particle cap cannot cut the burst short. A burst of
    // 0 or less leaves the component's own values.
    if (burst > 0) fx.maxParticles = fx.burstCount = burst;
    go.SetActive(false);
    return fx;
}

eng::Text& AddText(eng::GameObject& go, const std::string& text, float size, eng::Color outline,
                   float outlineWidth) {
    auto& t = go.AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = eng::Color::White();
    t.outlineColor = outline;
    t.outlineWidth = outlineWidth;
    t.resizeTextForBestFit = true;
    return t;
}

eng::Text& Label(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                 const std::string& text, float size, eng::Vec2 at, eng::Vec2 box) {
    return AddText(Node(e, name, parent, {0.5f, 0.5f}, at, box), text, size);
}

void PopIn(eng::GameObject& go) {
    UIPresets::UseBehaviors(go.AddComponent<PVUIView>(), UIPresets::ItemPopIn(), nullptr);
}

PVUIButton& RoundButton(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                        eng::Vec2 anchor, eng::Vec2 at, const std::string& face,
                        const std::string& icon, float size) {
    eng::GameObject& go = Node(e, name, parent, anchor, at, {size, size * 1.07f});
    go.AddComponent<eng::Image>().color = {1, 1, 1, 0};  // catches the taps
    go.AddComponent<eng::Button>();
    auto& button = go.AddComponent<PVUIButton>();
    go.AddComponent<ButtonLook>();  // hover and press looks
    UIPresets::UsePunch(button);
    PopIn(go);
    // For a size of 100 the face is 100 by 107, the same as the hit area, and the icon is 60 by
    // 60, raised by 5.
    Picture(e, "face", go, "Sprite/ui/" + face, {}, {size, size * 1.07f});
    // The face's upper part is the button's top; its lower edge is the darker lip.
    Picture(e, "icon", go, "Sprite/icons/" + icon, {0, size * 0.05f}, {size * 0.6f, size * 0.6f});
    return button;
}

}  // namespace ui_parts
