/*
 * Assembles popups from small parts that share one look. Frame lays down the root canvas, dim,
 * panel and lockGroup; the caller then adds its content with Label, Picture and Button, and
 * FinishFrame closes the job by raising lockGroup and hiding the root. Sibling order decides what
 * lies on top, which is why the dim comes first and lockGroup has to be moved last. The parts
 * return references or pointers to objects that live in the scene.
 */
#include "layout/PopupLayout.h"

#include "layout/Presets.h"
#include "layout/UiParts.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "ui/BackButton.h"
#include "ui/ButtonLook.h"
#include "ui/PVCanvasScaler.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/StackedPopup.h"

namespace ui_build {

// Centred nodes and pictures, as the screen builders' parts make them.
eng::GameObject& Node(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                      eng::Vec2 at, eng::Vec2 size) {
    // The anchor is the parent's middle, so positions in this namespace count from the centre: x
    // grows to the right and y upwards.
    return ui_parts::Node(e, name, parent, {0.5f, 0.5f}, at, size);
}

eng::GameObject& Stretch(eng::Engine& e, const std::string& name, eng::GameObject& parent) {
    return ui_parts::Stretch(e, name, parent);
}

eng::Image& Picture(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                    const std::string& sprite, eng::Vec2 at, eng::Vec2 size, bool sliced) {
    return ui_parts::AddImage(Node(e, name, parent, at, size), sprite, sliced);
}

eng::Text& Label(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                 const std::string& text, float size, eng::Vec2 at, eng::Vec2 box) {
    auto& t = Node(e, name, parent, at, box).AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = size;
    t.outlineColor = ui_parts::kOutline;
    // Larger type gets the thicker outline: the default button label of 56 takes 5, while a size
    // of exactly 50 still takes 4.
    t.outlineWidth = size > 50 ? 5 : 4;
    return t;
}

void PopIn(eng::GameObject& go) {
    ui_parts::PopIn(go);
}

// The skin and icon are bare names, completed here to Sprite/ui/ and Sprite/icons/ paths. The
// label is always a child called "txt", which ButtonLabel relies on.
PVUIButton& Button(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                   const std::string& skin, eng::Vec2 at, eng::Vec2 size, const std::string& label,
                   const std::string& icon, float labelSize) {
    eng::GameObject& go = Node(e, name, parent, at, size);
    auto& face = go.AddComponent<eng::Image>();
    face.sprite = eng::Resources::LoadSprite("Sprite/ui/" + skin);
    face.type = eng::Image::Type::Sliced;
    go.AddComponent<eng::Button>();
    auto& button = go.AddComponent<PVUIButton>();
    go.AddComponent<ButtonLook>();  // hover and press looks
    UIPresets::UsePunch(button);
    PopIn(go);
    float textX = 0, textW = size.x - 40;
    // For a 400 by 100 button, s is 62 and the icon is centred at -141, covering -172 to -110. The
    // label is centred at 37 and 268 wide, covering -97 to 171. That keeps 13 between icon and
    // label whatever the button's size.
    if (!icon.empty()) {
        const float s = size.y * 0.62f;
        Picture(e, "icon", go, "Sprite/icons/" + icon, {-size.x / 2 + s / 2 + 28, 6}, {s, s});
        textX = s / 2 + 6;
        textW = size.x - s - 70;
    }
    Label(e, "txt", go, label, labelSize, {textX, 6}, {textW, size.y - 30});
    return button;
}

// The search is for "txt", so once a label has been renamed a second call finds nothing and
// returns null. Keep the pointer from the first call.
eng::Text* ButtonLabel(PVUIButton& button, const char* name) {
    eng::Transform* t = button.transform().Find("txt");
    if (!t) return nullptr;
    if (name) t->gameObject().SetName(name);
    return t->gameObject().GetComponent<eng::Text>();
}

// In the returned frame, title stays null for an empty title and btnClose stays null without
// withClose, so check them before use. The root is still active here; FinishFrame hides it.
PopupFrame Frame(eng::Engine& e, const std::string& name, eng::Vec2 panelSize,
                 const std::string& title, bool withClose) {
    PopupFrame f;
    eng::GameObject& root = e.CreateUIObject(name);
    root.rectTransform()->StretchToParent();
    root.AddComponent<eng::Canvas>();
    // Built after the scene was fitted in some scenes: the popup fits its canvas itself.
    root.AddComponent<PVCanvasScaler>();
    StackedPopup::AddTo(root);  // the top popup hides the ones under it
    f.root = &root;

    // The dim reaches past the screen's edges and catches every tap meant for what is below.
    eng::GameObject& dim = Stretch(e, "dim", root);
    // On a stretched rect this is added to the parent's size, making the dim 8 units wider and
    // taller than the root.
    dim.rectTransform()->sizeDelta = {8, 8};
    auto& dimImage = dim.AddComponent<eng::Image>();
    dimImage.sprite = eng::Resources::LoadSprite("Sprite/ui/dim");
    dimImage.color = eng::Color::Rgb(20, 12, 30, 255);  // as dark as the play screen's popups
    dim.AddComponent<eng::Button>();

    eng::GameObject& panel = Node(e, "popup", root, {0, 0}, panelSize);
    auto& skin = panel.AddComponent<eng::Image>();
    skin.sprite = eng::Resources::LoadSprite("Sprite/ui/panel");
    skin.type = eng::Image::Type::Sliced;
    // A tap on a bare part of the panel passes through its picture and ends at the dim, which
    // swallows it.
    skin.raycastTarget = false;
    panel.AddComponent<eng::CanvasGroup>();
    UIPresets::UsePopupBehaviors(panel.AddComponent<PVUIView>());
    f.panel = &panel;

    if (!title.empty()) {
        // The width follows the panel up to a cap: a 700 wide panel gets 660, an 860 wide one gets
        // 760 instead of 820. The centre sits 6 below the panel's top edge, so 69 of the ribbon's
        // 150 height stand above it.
        eng::GameObject& ribbon =
            Picture(e, "ribbon", panel, "Sprite/ui/ribbon", {0, panelSize.y / 2 - 6},
                    {std::min(panelSize.x - 40, 760.0f), 150}, true)
                .gameObject();
        f.title = &Label(e, "txtTitle", ribbon, title, 68, {0, 10}, {640, 120});
        f.title->outlineColor = eng::Color::Rgb(110, 20, 20);
    }
    if (withClose) {
        // Centred 40 in from the right edge and 30 below the top, the button sticks out of the
        // corner by 20 to the right and 34 upwards.
        eng::GameObject& close =
            Node(e, "btnClose", panel, {panelSize.x / 2 - 40, panelSize.y / 2 - 30}, {120, 128});
        close.AddComponent<eng::Image>().color = {1, 1, 1, 0};  // the hit area
        close.AddComponent<eng::Button>();
        f.btnClose = &close.AddComponent<PVUIButton>();
        close.AddComponent<ButtonLook>();  // hover and press looks
        UIPresets::UsePunch(*f.btnClose);
        close.AddComponent<BackButton>();  // Escape closes the popup
        PopIn(close);
        Picture(e, "face", close, "Sprite/ui/circle_red", {}, {120, 128});
        Picture(e, "icon", close, "Sprite/icons/close", {0, 6}, {64, 64});
    }

    // Whatever the caller later adds straight to the root lands above this blocker until
    // FinishFrame moves it to the end.
    eng::GameObject& lock = Stretch(e, "lockGroup", root);
    lock.AddComponent<eng::Image>().color = {0, 0, 0, 0};
    lock.AddComponent<eng::Button>();  // the blocker itself takes the taps
    lock.SetActive(false);
    f.lockGroup = &lock;
    return f;
}

// Call it once the content is complete, with a frame that came from Frame, since lockGroup and
// root are used without a null check.
void FinishFrame(PopupFrame& f) {
    f.lockGroup->transform().SetAsLastSibling();
    f.root->SetActive(false);
}

}  // namespace ui_build
