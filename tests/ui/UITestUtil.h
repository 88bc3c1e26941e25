#pragma once
// Small fixtures for the view and button tests: an engine stepped in 1/60 s frames, presets with
// one channel, and helpers that note when callbacks fire.
#include <functional>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/UIAnimation.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/SettingPVUIButton.h"

namespace uitest {

constexpr double kFrame = 1.0 / 60;

// A preset whose only channel is a fade with this delay and duration.
inline eng::UIAnimationPreset FadePreset(eng::UIAnimationType kind, float delay, float duration,
                                         float from = 0, float to = 1) {
    auto d = std::make_shared<eng::UIAnimationData>();
    d->animation.animationType = kind;
    d->animation.fade.enabled = true;
    d->animation.fade.startDelay = delay;
    d->animation.fade.duration = duration;
    d->animation.fade.from = from;
    d->animation.fade.to = to;
    return d;
}

// A punch of the scale lasting `duration`.
inline eng::UIAnimationPreset PunchPreset(float duration) {
    auto d = std::make_shared<eng::UIAnimationData>();
    d->animation.animationType = eng::UIAnimationType::Punch;
    d->animation.scale.enabled = true;
    d->animation.scale.duration = duration;
    d->animation.scale.by = {0.1f, 0.1f, 0};
    return d;
}

class Fixture {
  public:
    Fixture() {
        SettingPVUIButton::isClickAvaiable = true;
        eng::UIAnimSettings::ignoreTimeScale = false;
        canvas = &e.CreateUIObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
    }
    ~Fixture() { SettingPVUIButton::isClickAvaiable = true; }

    // `setup` runs before the view wakes (and takes its start values).
    PVUIView& MakeView(eng::UIAnimationPreset show, eng::UIAnimationPreset hide,
                       const char* name = "view", std::function<void(PVUIView&)> setup = {}) {
        eng::Engine::BuildScope scope(e);
        auto& go = e.CreateUIObject(name, &canvas->transform());
        go.AddComponent<eng::Image>();
        auto& v = go.AddComponent<PVUIView>();
        v.UseShowBehavior = show != nullptr;
        v.ShowBehavior.uIAnimationData = show;
        v.UseHideBehavior = hide != nullptr;
        v.HideBehavior.uIAnimationData = hide;
        if (setup) setup(v);
        return v;
    }

    PVUIButton& MakeButton(eng::UIAnimationPreset anim, const char* name = "btn") {
        eng::Engine::BuildScope scope(e);
        auto& go = e.CreateUIObject(name, &canvas->transform());
        go.AddComponent<eng::Image>();
        go.AddComponent<eng::Button>();
        auto& b = go.AddComponent<PVUIButton>();
        b.UseOnPointerClick = true;
        b.OnPointerClick_PVUIButtonBehavior.uiAnimationData = anim;
        return b;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Tick(kFrame);
    }
    double Now() const { return e.time.realtimeSinceStartup; }
    int64_t Frame() const { return e.time.frameCount; }

    eng::Engine e;
    eng::GameObject* canvas = nullptr;
};

// Records the real time of every call.
struct Stamps {
    std::vector<double> at;
    std::function<void()> Recorder(const Fixture& f) {
        return [this, &f] { at.push_back(f.Now()); };
    }
};

inline void Click(PVUIButton& b) {
    b.OnPointerClick(eng::PointerEventData{});
}

}  // namespace uitest
