/*
 * Builds the settings and rating popups under a given parent. Both builders start from
 * BuildPopupFrame, add their component to the frame's root, fill the panel, and store pointers to
 * the controls and the on/off sprites in that component. The component switches pictures and texts
 * later through those pointers; nothing here reads the player's settings.
 */
#include "layout/MenuPopups.h"

#include "layout/Presets.h"
#include "layout/ShellParts.h"
#include "layout/UiParts.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "services/RatePopup.h"
#include "services/SettingPopup.h"
#include "ui/ButtonLook.h"
#include "ui/PVUIButton.h"

using namespace ui_parts;

namespace {

// A toggle: a round button whose icon the popup switches, with its caption below.
PVUIButton& Toggle(eng::Engine& e, eng::GameObject& panel, const char* name, const char* caption,
                   float x, eng::Image*& icon) {
    // Both toggles start with the "sound" picture. Which icon they finally show depends on the
    // sprites given to SettingPopup below.
    PVUIButton& b =
        RoundButton(e, name, panel, {0.5f, 0.5f}, {x, 170}, "circle_blue", "sound", 200);
    // `icon` refers to the popup's own field, so this assignment fills icon_Sound or icon_Music
    // directly. The lookup relies on RoundButton naming its picture child "icon"; the two names
    // must change together.
    icon = b.gameObject().transform().Find("icon")->gameObject().GetComponent<eng::Image>();
    Label(e, "txtCaption", b.gameObject(), caption, 52, {0, -150}, {300, 70});
    return b;
}

}  // namespace

// The toggles are 200 wide and centred at -170 and 170, so they span -270 to -70 and 70 to 270
// with 140 between them.
SettingPopup& BuildSettingPopup(eng::Engine& e, eng::GameObject& parent) {
    const PopupFrame f = BuildPopupFrame(e, parent, "SettingPopup", "Settings", {820, 1000});
    auto& s = f.root->AddComponent<SettingPopup>();
    s.popup = f.panel;
    s.btnSound = &Toggle(e, *f.panel, "btnSound", "Sound", -170, s.icon_Sound);
    s.btnMusic = &Toggle(e, *f.panel, "btnMusic", "Music", 170, s.icon_Music);
    s.btnReducedMotion = &WideButton(e, "btnReducedMotion", *f.panel, {0.5f, 0.5f}, {0, -135},
                                     {620, 130}, "button_blue", "Reduced motion: Off", 50);
    // The caption is kept because it names the current state and has to change with it. The lookup
    // needs WideButton's label child to be called "txt".
    s.txtReducedMotion =
        s.btnReducedMotion->transform().Find("txt")->gameObject().GetComponent<eng::Text>();
    s.btnRate = &WideButton(e, "btnRate", *f.panel, {0.5f, 0.5f}, {0, -330}, {520, 160},
                            "button_green", "Rate Us", 64);
    s.btnClose = &CloseButton(e, *f.panel);
    s.sprite_SoundOn = eng::Resources::LoadSprite("Sprite/icons/sound");
    s.sprite_SoundOff = eng::Resources::LoadSprite("Sprite/icons/sound_off");
    s.sprite_MusicOn = eng::Resources::LoadSprite("Sprite/icons/music");
    s.sprite_MusicOff = eng::Resources::LoadSprite("Sprite/icons/music_off");
    s.lockGroup = &LockGroup(e, *f.root);
    return s;
}

RatePopup& BuildRatePopup(eng::Engine& e, eng::GameObject& parent) {
    const PopupFrame f = BuildPopupFrame(e, parent, "RatePopup", "Rate Us", {820, 820});
    auto& r = f.root->AddComponent<RatePopup>();
    r.popup = f.panel;
    Label(e, "txtAsk", *f.panel, "Enjoying TileTrio?", 64, {0, 170}, {740, 90});
    Label(e, "txtAsk2", *f.panel, "Give us five stars!", 52, {0, 90}, {740, 80});
    // Five star buttons, dim until one is tapped.
    eng::GameObject& stars = Node(e, "stars", *f.panel, {0.5f, 0.5f}, {0, -40}, {640, 120});
    r.sprite_StarOn = eng::Resources::LoadSprite("Sprite/icons/star");
    r.sprite_StarOff = eng::Resources::LoadSprite("Sprite/icons/star_empty");
    // The x offsets run -248, -124, 0, 124, 248, leaving 14 units between stars 110 wide. The
    // first, third and fifth stand 12 units higher than the other two. They are stored from left
    // to right, so listStars[i] is the button for a rating of i + 1.
    for (int i = 0; i < 5; ++i) {
        eng::Image& star =
            Picture(e, "star" + std::to_string(i + 1), stars, "Sprite/icons/star_empty",
                    {(i - 2) * 124.f, i % 2 ? 0.f : 12.f}, {110, 110});
        // The star's picture is also its button face, so it has to take taps.
        star.raycastTarget = true;
        star.gameObject().AddComponent<eng::Button>();
        auto& button = star.gameObject().AddComponent<PVUIButton>();
        star.gameObject().AddComponent<ButtonLook>();  // hover and press looks
        UIPresets::UsePunch(button);
        r.listStars.push_back(&button);
    }
    r.btnLike = &WideButton(e, "btnLike", *f.panel, {0.5f, 0.5f}, {0, -230}, {480, 160},
                            "button_green", "Like", 70);
    r.btnClose = &CloseButton(e, *f.panel);
    // The lock group goes on the popup's root, outside the panel, so it does not move with the
    // panel's animation.
    r.lockGroup = &LockGroup(e, *f.root);
    return r;
}
