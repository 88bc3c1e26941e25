/*
 * Builds the common pieces of the shell's scenes out of the smaller ui_parts helpers. A scene
 * first makes its background and canvas, then hangs logo, buttons or popup frames under the nodes
 * it gets back. The helpers keep no state of their own: each creates nodes under the given parent
 * and returns the part the caller has to wire up. Popup frames and lock groups come back inactive,
 * so the owner has to activate them.
 */
#include "layout/ShellParts.h"

#include "layout/BackgroundCover.h"
#include "layout/PlayScene.h"
#include "layout/Presets.h"
#include "layout/UiParts.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "ui/BackButton.h"
#include "ui/ButtonLook.h"
#include "ui/PVCanvasScaler.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/StackedPopup.h"

using namespace ui_parts;
using eng::Color;

void BuildShellBackground(eng::Engine& e) {
    eng::GameObject& cameraObject = e.CreateObject("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<eng::Camera>();
    // Half the play area's height, because an orthographic size is measured from the view's centre
    // to its edge.
    camera.orthographicSize = kPlayAreaHeight / 2;
    camera.backgroundColor = Color::Rgb(255, 190, 120);

    eng::GameObject& background = e.CreateObject("bgMenu");
    background.transform().SetLocalPosition({0, 0, 900});
    auto& bg = background.AddComponent<eng::SpriteRenderer>();
    bg.sprite = eng::Resources::LoadSprite("Sprite/ui/bg_menu");
    // The picture is 9:16 portrait at the play area's full height; BackgroundCover then takes care
    // of other screen shapes.
    bg.size = {kPlayAreaHeight * 9 / 16, kPlayAreaHeight};
    bg.sortingOrder = -100;
    background.AddComponent<BackgroundCover>();
}

eng::GameObject& BuildShellCanvas(eng::Engine& e, const std::string& name, int sortingOrder) {
    eng::GameObject& go = e.CreateUIObject(name);
    auto& canvas = go.AddComponent<eng::Canvas>();
    canvas.sortingOrder = sortingOrder;
    go.AddComponent<PVCanvasScaler>();
    // Sizes the canvas for the current screen now, before the caller places anything under it.
    canvas.Fit(e.input.screenWidth, e.input.screenHeight);
    return go;
}

eng::GameObject& BuildLogo(eng::Engine& e, eng::GameObject& parent, eng::Vec2 at) {
    eng::GameObject& logo = Node(e, "logo", parent, {0.5f, 0.5f}, at, {720, 400});
    logo.AddComponent<eng::Image>().color = {1, 1, 1, 0};  // the logo's own area
    // Three alike: the game in one picture.
    const int fruits[3] = {3, 3, 3};
    // The outer tiles lean 8 degrees to opposite sides and sit 30 units lower than the middle one,
    // which makes a small fan.
    const float xs[3] = {-190, 0, 190}, tilt[3] = {-8, 0, 8}, ys[3] = {60, 90, 60};
    for (int i = 0; i < 3; ++i) {
        eng::GameObject& tile = AddImage(Node(e, "tile" + std::to_string(i + 1), logo, {0.5f, 0.5f},
                                              {xs[i], ys[i]}, {190, 200}),
                                         "Sprite/ui/tile")
                                    .gameObject();
        // The tilt is set on the tile, so the fruit added as its child turns with it.
        tile.transform().SetLocalEulerAngles({0, 0, tilt[i]});
        Picture(e, "item", tile, "Sprite/fruits/" + std::to_string(fruits[i]), {0, 10}, {140, 140});
    }
    // Made after the tiles so that it draws over them: the outer tiles reach down to 60 - 100 =
    // -40, while the ribbon's top is at -110 + 85 = -25.
    eng::GameObject& ribbon = Node(e, "ribbon", logo, {0.5f, 0.5f}, {0, -110}, {700, 170});
    AddImage(ribbon, "Sprite/ui/ribbon", true);
    eng::Text& name = Label(e, "txtName", ribbon, "TileTrio", 110, {0, 14}, {660, 150});
    name.outlineColor = Color::Rgb(110, 20, 20);
    name.outlineWidth = 8;
    return logo;
}

// The dim is created before the panel, so it lies behind the panel both in drawing and for taps.
// Callers add their content to the returned panel and activate the returned root to show the
// popup.
PopupFrame BuildPopupFrame(eng::Engine& e, eng::GameObject& parent, const std::string& name,
                           const std::string& title, eng::Vec2 panelSize) {
    eng::GameObject& root = Stretch(e, name, parent);
    StackedPopup::AddTo(root);  // the top popup hides the ones under it
    eng::GameObject& dim = Stretch(e, "dim", root);
    // On a stretched node this is added to the parent's size, so the dim reaches 4 units past each
    // edge and leaves no uncovered line there.
    dim.rectTransform()->sizeDelta = {8, 8};
    auto& dimImage = dim.AddComponent<eng::Image>();
    dimImage.color = Color::Rgb(20, 12, 30, 160);
    dim.AddComponent<eng::Button>();  // taps on the dim stop here

    eng::GameObject& panel = Node(e, "popup", root, {0.5f, 0.5f}, {0, 0}, panelSize);
    // The panel takes taps itself, so a tap between its controls doesn't go through to the dim
    // behind.
    AddImage(panel, "Sprite/ui/panel", true).raycastTarget = true;
    panel.AddComponent<eng::CanvasGroup>();
    UIPresets::UsePopupBehaviors(panel.AddComponent<PVUIView>());

    // The ribbon is 40 units wider than the panel but at most 860: a panel 700 wide gets 740, one
    // 1000 wide gets 860.
    eng::GameObject& ribbon =
        Node(e, "title", panel, {0.5f, 1}, {0, 0}, {std::min(panelSize.x + 40, 860.f), 170});
    AddImage(ribbon, "Sprite/ui/ribbon", true);
    eng::Text& text = Label(e, "txtTitle", ribbon, title, 80, {0, 14}, {700, 150});
    text.outlineColor = Color::Rgb(110, 20, 20);
    text.outlineWidth = 6;
    root.SetActive(false);
    return {&root, &panel};
}

PVUIButton& WideButton(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                       eng::Vec2 anchor, eng::Vec2 at, eng::Vec2 size, const std::string& face,
                       const std::string& caption, float textSize) {
    eng::GameObject& go = Node(e, name, parent, anchor, at, size);
    AddImage(go, "Sprite/ui/" + face, true).raycastTarget = true;
    go.AddComponent<eng::Button>();
    auto& button = go.AddComponent<PVUIButton>();
    go.AddComponent<ButtonLook>();  // hover and press looks
    UIPresets::UsePunch(button);
    PopIn(go);
    // The caption's box keeps 20 units free at each side, so a button 400 wide leaves 360 for the
    // text.
    Label(e, "txt", go, caption, textSize, {0, 6}, {size.x - 40, size.y - 20});
    return button;
}

eng::GameObject& LockGroup(eng::Engine& e, eng::GameObject& parent) {
    // Its button (which does nothing) makes the blocker itself the target of the taps it takes.
    eng::GameObject& lock = Stretch(e, "lockGroup", parent);
    // Zero alpha makes the image invisible, but it still gives the button an area to be hit on.
    lock.AddComponent<eng::Image>().color = {0, 0, 0, 0};
    lock.AddComponent<eng::Button>();
    lock.SetActive(false);
    return lock;
}

PVUIButton& CloseButton(eng::Engine& e, eng::GameObject& panel) {
    PVUIButton& close =
        RoundButton(e, "btnClose", panel, {1, 1}, {-30, -30}, "circle_red", "close", 130);
    close.gameObject().AddComponent<BackButton>();
    return close;
}
