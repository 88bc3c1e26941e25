/*
 * Builds the popup that tells the player a level cannot be opened, and registers it as a template.
 * The builder makes a canvas of its own with a dim and a panel, and stores the title, detail text,
 * close button and panel view in the LevelUnavailablePopup component. Both texts start empty and
 * the root ends inactive, so a copy has to be filled in and activated before it shows anything.
 */
#include "layout/LevelUnavailablePopup.h"

#include <string>

#include "layout/Presets.h"
#include "layout/UiParts.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "play/LevelUnavailablePopup.h"
#include "ui/BackButton.h"
#include "ui/ButtonLook.h"
#include "ui/PVCanvasScaler.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/StackedPopup.h"

namespace {

// The label stretches over its parent, so the parent's size is what limits the text. It ignores
// taps, which lets a button carrying a label receive them itself.
eng::Text& AddLabel(eng::Engine& e, eng::GameObject& parent, const char* name, const char* text,
                    float size) {
    auto& go = e.CreateUIObject(name, &parent.transform());
    go.rectTransform()->StretchToParent();
    auto& t = go.AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = size;
    t.raycastTarget = false;
    t.outlineColor = eng::Color::Rgb(60, 40, 20, 200);
    t.outlineWidth = 3;
    return t;
}

// The face has a fixed size of 380 x 140, and `at` is its offset from the parent's anchor point.
// The caption is added as a child called "txt".
PVUIButton& AddButton(eng::Engine& e, eng::GameObject& parent, const char* name, const char* label,
                      const char* sprite, eng::Vec2 at) {
    auto& go = e.CreateUIObject(name, &parent.transform());
    go.rectTransform()->SetAnchoredPosition(at);
    AddSlicedImage(go, sprite, {380, 140});
    go.AddComponent<eng::Button>();
    auto& b = go.AddComponent<PVUIButton>();
    go.AddComponent<ButtonLook>();  // hover and press looks
    UIPresets::UsePunch(b);
    AddLabel(e, go, "txt", label, 56);
    return b;
}

eng::GameObject& BuildLevelUnavailablePopup(eng::Engine& e, eng::Transform* parent) {
    eng::Engine::BuildScope scope(e);
    auto& root = e.CreateUIObject(kLevelUnavailablePopupTemplate, parent);
    auto& popup = root.AddComponent<LevelUnavailablePopup>();
    popup.canvas = &root.AddComponent<eng::Canvas>();
    // Created after the scene was fitted: the popup fits its canvas itself.
    root.AddComponent<PVCanvasScaler>();
    StackedPopup::AddTo(root);  // the top popup hides the ones under it

    // The dim catches every tap meant for the screen below.
    auto& dim = e.CreateUIObject("dim", &root.transform());
    // The dim is created before the panel so that the panel is drawn over it.
    dim.rectTransform()->StretchToParent();
    auto& dimImage = dim.AddComponent<eng::Image>();
    dimImage.color = eng::Color::Rgb(0, 0, 0, 150);

    auto& panel = e.CreateUIObject("popup", &root.transform());
    AddSlicedImage(panel, "panel", {820, 900});
    panel.AddComponent<eng::CanvasGroup>();
    // The view sits on the panel, not on the root, so the show and hide animations leave the dim
    // in place.
    popup.popup = &panel.AddComponent<PVUIView>();
    UIPresets::UsePopupBehaviors(*popup.popup);

    auto& title = e.CreateUIObject("title", &panel.transform());
    title.rectTransform()->sizeDelta = {740, 140};
    title.rectTransform()->SetAnchoredPosition({0, 300});
    popup.txtTitle = &AddLabel(e, title, "txtTitle", "", 72);

    // Between the title and the close button: the refused file and its fault.
    auto& detail = e.CreateUIObject("detail", &panel.transform());
    // Measured from the panel's centre, the title spans 230 to 370, this box -270 to 210 and the
    // close button -440 to -300. Making the box more than 20 units taller upwards or 30 downwards
    // would run into a neighbour.
    detail.rectTransform()->sizeDelta = {720, 480};
    detail.rectTransform()->SetAnchoredPosition({0, -30});
    popup.txtDetail = &AddLabel(e, detail, "txtDetail", "", 44);
    // A long fault text may shrink from 44 down to 24 to stay inside the box.
    popup.txtDetail->resizeTextForBestFit = true;
    popup.txtDetail->resizeTextMinSize = 24;

    popup.btnClose = &AddButton(e, panel, "btnClose", "Close", "button_red", {0, -370});
    popup.btnClose->gameObject().AddComponent<BackButton>();
    root.SetActive(false);
    return root;
}

}  // namespace

void RegisterLevelUnavailablePopupTemplate(eng::Engine& engine) {
    // The check makes repeated calls harmless: the first registration stays.
    if (!engine.HasTemplate(kLevelUnavailablePopupTemplate))
        engine.RegisterTemplate(kLevelUnavailablePopupTemplate, BuildLevelUnavailablePopup);
}
