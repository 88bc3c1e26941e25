/*
 * Builds the toast template and the popup object that uses it. CreateToastCanvas makes a separate
 * canvas and passes it to CreateNotificationPopup, which registers the template if needed and
 * gives the popup the template's name. Scenes with a suitable canvas can call
 * CreateNotificationPopup directly.
 */
#include "layout/Toast.h"

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "services/ItemNotification.h"
#include "services/NotificationPopup.h"
#include "ui/PVCanvasScaler.h"

namespace {

eng::GameObject& BuildToast(eng::Engine& e, eng::Transform* parent) {
    auto& root = e.CreateUIObject(kItemNotificationTemplate, parent);
    root.rectTransform()->StretchToParent();
    auto& item = root.AddComponent<ItemNotification>();

    auto& bgObj = e.CreateUIObject("bg", &root.transform());
    auto* bgRect = bgObj.rectTransform();
    bgRect->sizeDelta = {820, 150};
    bgRect->SetAnchoredPosition({0, 240});
    auto& bg = bgObj.AddComponent<eng::Image>();
    bg.sprite = eng::Resources::LoadSprite("Sprite/ui/hud_plate");
    bg.type = eng::Image::Type::Sliced;
    bg.color = eng::Color::Rgb(40, 30, 50, 230);
    // The plate lets taps through, so a toast doesn't block the buttons under it.
    bg.raycastTarget = false;

    auto& txtObj = e.CreateUIObject("txtContent", &bgObj.transform());
    // The text fills the plate and is its child, so it moves with the plate.
    txtObj.rectTransform()->StretchToParent();
    auto& txt = txtObj.AddComponent<eng::Text>();
    txt.fontSize = 56;
    txt.color = eng::Color::White();
    txt.outlineColor = eng::Color::Rgb(0, 0, 0, 160);
    txt.outlineWidth = 3;

    item.bg = &bg;
    item.txtContent = &txt;
    return root;
}

}  // namespace

void RegisterToastTemplates(eng::Engine& engine) {
    engine.RegisterTemplate(kItemNotificationTemplate, BuildToast);
}

NotificationPopup& CreateNotificationPopup(eng::Engine& engine, eng::Transform* canvas) {
    // The check lets several scenes create a popup on the same engine while the template is
    // registered once.
    if (!engine.HasTemplate(kItemNotificationTemplate)) RegisterToastTemplates(engine);
    eng::Engine::BuildScope scope(engine);
    auto& go = engine.CreateUIObject("NotificationPopup", canvas);
    go.rectTransform()->StretchToParent();
    auto& popup = go.AddComponent<NotificationPopup>();
    // Must be the name the template was registered under, hence the shared constant.
    popup.itemNotificationPrefab = kItemNotificationTemplate;
    return popup;
}

NotificationPopup& CreateToastCanvas(eng::Engine& engine) {
    eng::Engine::BuildScope scope(engine);
    eng::GameObject& canvas = engine.CreateUIObject("ToastCanvas");
    // Far above the shell canvases' default order of 0, so toasts draw over them.
    canvas.AddComponent<eng::Canvas>().sortingOrder = 10000;
    canvas.AddComponent<PVCanvasScaler>();
    return CreateNotificationPopup(engine, &canvas.transform());
}
