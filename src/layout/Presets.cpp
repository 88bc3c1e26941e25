/*
 * Defines the animations that views and buttons share, and attaches them. Each preset is a
 * function-local static: built on the first call, then handed out as the same shared data on later
 * ones, so a change to a preset reaches all its users. Make creates the data and lets a callback
 * switch on the channels it needs, with Move and Fade as shortcuts for single-channel presets.
 * UseBehaviors and UsePunch write the presets into a view or button.
 */
#include "layout/Presets.h"

#include <functional>
#include <memory>
#include <string>

#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

namespace UIPresets {
namespace {

using eng::Ease;
using eng::UIAnimation;
using eng::UIAnimationType;

// The fill callback runs before Make returns and is not kept, so the lambdas in Move and Fade may
// capture their parameters by reference.
eng::UIAnimationPreset Make(std::string name, UIAnimationType kind,
                            const std::function<void(UIAnimation&)>& fill) {
    auto data = std::make_shared<eng::UIAnimationData>();
    data->name = std::move(name);
    data->animation.animationType = kind;
    fill(data->animation);
    return data;
}

// Being passed here is what enables a channel. The caller still has to set the values it moves
// between.
void Channel(eng::UIAnimChannel& c, float duration, Ease ease, float delay = 0) {
    c.enabled = true;
    c.duration = duration;
    c.ease = ease;
    c.startDelay = delay;
}

eng::UIAnimationPreset Move(std::string name, UIAnimationType kind, eng::Vec3 from, eng::Vec3 to,
                            float duration, Ease ease) {
    return Make(std::move(name), kind, [&](UIAnimation& a) {
        Channel(a.move, duration, ease);
        a.move.from = from;
        a.move.to = to;
    });
}

// Duration and ease are fixed, so FadeIn and FadeOut mirror each other exactly.
eng::UIAnimationPreset Fade(std::string name, UIAnimationType kind, float from, float to) {
    return Make(std::move(name), kind, [&](UIAnimation& a) {
        Channel(a.fade, 0.2f, Ease::Linear);
        a.fade.from = from;
        a.fade.to = to;
    });
}

}  // namespace

eng::UIAnimationPreset PopupIn() {
    static const auto p = Make("PopupIn", UIAnimationType::Show, [](UIAnimation& a) {
        Channel(a.scale, 0.35f, Ease::OutBack);
        a.scale.from = {0.6f, 0.6f, 1};
        a.scale.to = eng::Vec3::One();
        Channel(a.fade, 0.2f, Ease::Linear);
        a.fade.from = 0;
        a.fade.to = 1;
    });
    return p;
}

// Both channels last 0.2 s, so the popup reaches zero alpha just as the shrink to 0.8 ends. InBack
// swells it a little first.
eng::UIAnimationPreset PopupOut() {
    static const auto p = Make("PopupOut", UIAnimationType::Hide, [](UIAnimation& a) {
        Channel(a.scale, 0.2f, Ease::InBack);
        a.scale.from = eng::Vec3::One();
        a.scale.to = {0.8f, 0.8f, 1};
        Channel(a.fade, 0.2f, Ease::InQuad);
        a.fade.from = 1;
        a.fade.to = 0;
    });
    return p;
}

eng::UIAnimationPreset FadeIn() {
    static const auto p = Fade("FadeIn", UIAnimationType::Show, 0, 1);
    return p;
}

eng::UIAnimationPreset FadeOut() {
    static const auto p = Fade("FadeOut", UIAnimationType::Hide, 1, 0);
    return p;
}

// Starts 1400 units below the resting place, given by the empty vector. PanelOutToBottom covers
// the same distance in 0.3 s instead of 0.45 s, so leaving is quicker than arriving.
eng::UIAnimationPreset PanelInFromBottom() {
    static const auto p =
        Move("PanelInFromBottom", UIAnimationType::Show, {0, -1400}, {}, 0.45f, Ease::OutQuart);
    return p;
}

eng::UIAnimationPreset PanelOutToBottom() {
    static const auto p =
        Move("PanelOutToBottom", UIAnimationType::Hide, {}, {0, -1400}, 0.3f, Ease::InQuart);
    return p;
}

eng::UIAnimationPreset PanelInFromTop() {
    static const auto p =
        Move("PanelInFromTop", UIAnimationType::Show, {0, 900}, {}, 0.45f, Ease::OutQuart);
    return p;
}

eng::UIAnimationPreset PanelOutToTop() {
    static const auto p =
        Move("PanelOutToTop", UIAnimationType::Hide, {}, {0, 900}, 0.3f, Ease::InQuart);
    return p;
}

// Falls from 140 units above; OutBack takes it slightly below its place and back up. The fade is
// done after 0.25 s of the 0.45 s.
eng::UIAnimationPreset DropIn() {
    static const auto p = Make("DropIn", UIAnimationType::Show, [](UIAnimation& a) {
        Channel(a.move, 0.45f, Ease::OutBack);
        a.move.from = {0, 140, 0};
        a.move.to = {};
        Channel(a.fade, 0.25f, Ease::Linear);
        a.fade.from = 0;
        a.fade.to = 1;
    });
    return p;
}

// Grows from nothing in x and y with z held at 1. There is no fade, so alpha is left alone.
eng::UIAnimationPreset ItemPopIn() {
    static const auto p = Make("ItemPopIn", UIAnimationType::Show, [](UIAnimation& a) {
        Channel(a.scale, 0.3f, Ease::OutBack);
        a.scale.from = {0, 0, 1};
        a.scale.to = eng::Vec3::One();
    });
    return p;
}

// Here the scale is given as an offset instead of two end points: a button at scale 1 is punched
// towards 0.88 and swings back.
eng::UIAnimationPreset ButtonPunch() {
    static const auto p = Make("ButtonPunch", UIAnimationType::Punch, [](UIAnimation& a) {
        Channel(a.scale, 0.25f, Ease::OutQuad);
        a.scale.by = {-0.12f, -0.12f, 0};
        a.scale.vibrato = 6;
        a.scale.elasticity = 1;
    });
    return p;
}

// Also an offset, so a button at scale 1 goes to 0.92 while z is unchanged.
eng::UIAnimationPreset ButtonPress() {
    static const auto p = Make("ButtonPress", UIAnimationType::State, [](UIAnimation& a) {
        Channel(a.scale, 0.1f, Ease::OutQuad);
        a.scale.by = {-0.08f, -0.08f, 0};
    });
    return p;
}

// Each flag must be set before its pointer is moved from, because a moved-from preset is null and
// would read as no animation. Passing null turns that side off and clears its data.
void UseBehaviors(PVUIView& view, eng::UIAnimationPreset show, eng::UIAnimationPreset hide) {
    view.UseShowBehavior = show != nullptr;
    view.ShowBehavior.uIAnimationData = std::move(show);
    view.UseHideBehavior = hide != nullptr;
    view.HideBehavior.uIAnimationData = std::move(hide);
}

// Replaces whatever click animation the button had. The type and the data are set together so that
// the behaviour matches the Punch preset it is given.
void UsePunch(PVUIButton& button) {
    button.UseOnPointerClick = true;
    auto& b = button.OnPointerClick_PVUIButtonBehavior;
    b.animationType = PVUIButtonBehavior::ButtonAnimationType::Punch;
    b.uiAnimationData = ButtonPunch();
}

}  // namespace UIPresets
