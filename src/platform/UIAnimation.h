#pragma once
// The UI animation toolkit: animation records with move, rotate, scale and fade channels,
// presets that are always copied before use, the start values of each animated node, and the
// operations that play records on a node through the tween library.
//
// Channel values of show and hide records are relative to the node's start values, so one
// preset fits every node:
//   move   from/to: offsets added to the start position (anchored position on UI nodes)
//   rotate from/to: degrees added to the start rotation
//   scale  from/to: factors multiplying the start scale, per axis
//   fade   from/to: factors multiplying the start alpha
// State and punch records use `by` instead: state plays from the current value to the start
// value + by (scale: start scale + by; fade: start alpha + by); punch shakes about the start
// value with `vibrato` and `elasticity`.
//
// A node's alpha is its CanvasGroup's when it has one, else its Graphic's colour alpha.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace eng {

enum class UIAnimationType { Show = 0, Hide = 1, Punch = 2, State = 3 };

struct UIAnimChannel {
    bool enabled = false;
    float startDelay = 0;
    float duration = 0;
    Ease ease = Ease::OutQuad;
    int vibrato = 10;      // punch only
    float elasticity = 1;  // punch only
};

struct UIMoveChannel : UIAnimChannel {
    Vec3 from, to, by;
};
struct UIRotateChannel : UIAnimChannel {
    Vec3 from, to, by;  // Euler degrees; z turns about the screen axis
};
struct UIScaleChannel : UIAnimChannel {
    Vec3 from = Vec3::One(), to = Vec3::One(), by;
};
struct UIFadeChannel : UIAnimChannel {
    float from = 1, to = 1, by = 0;
};

struct UIAnimation {
    UIAnimationType animationType = UIAnimationType::Show;
    UIMoveChannel move;
    UIRotateChannel rotate;
    UIScaleChannel scale;
    UIFadeChannel fade;

    // Enabled when at least one channel is.
    bool IsEnabled() const;
    // Smallest start delay among the enabled channels (0 when none is enabled).
    float StartDelay() const;
    // Largest start delay + duration among the enabled channels (0 when none is enabled).
    float TotalDuration() const;
};

// A preset asset holding one record. Players always work on a copy.
struct UIAnimationData {
    std::string name;
    UIAnimation animation;
    UIAnimation Copy() const { return animation; }
};
using UIAnimationPreset = std::shared_ptr<const UIAnimationData>;

// Toolkit-wide settings.
struct UIAnimSettings {
    // When set, the toolkit's tweens and the button framework's waits run on real time;
    // otherwise on game time, which follows the time scale.
    static bool ignoreTimeScale;
};

// Component base of every animated UI node: records the node's start values when it is created
// and keeps the tweens it plays, by kind, so that they can be stopped and completed by kind.
class UIAnimComponent : public Component {
  public:
    Vec3 startPosition;  // anchored position (UI nodes) or local position
    Vec3 startRotation;
    Vec3 startScale = Vec3::One();
    float startAlpha = 1;

    // Current values of the node, in the same terms as the start values.
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    float Alpha() const;
    void SetAlpha(float a);
    bool HasAlpha() const;

    void ResetPosition();
    void ResetRotation();
    void ResetScale();
    void ResetAlpha();
    void ResetToStartValues();

    // Stops every running animation of this kind on the node, jumping each to its end.
    void StopAnimations(UIAnimationType kind);
    bool IsPlaying(UIAnimationType kind) const;

    // ---- show and hide: between from and to values ----
    Vec3 GetMoveFrom(const UIAnimation& a) const { return startPosition + a.move.from; }
    Vec3 GetMoveTo(const UIAnimation& a) const { return startPosition + a.move.to; }
    Vec3 GetRotateFrom(const UIAnimation& a) const { return startRotation + a.rotate.from; }
    Vec3 GetRotateTo(const UIAnimation& a) const { return startRotation + a.rotate.to; }
    Vec3 GetScaleFrom(const UIAnimation& a) const;
    Vec3 GetScaleTo(const UIAnimation& a) const;
    float GetFadeFrom(const UIAnimation& a) const { return startAlpha * a.fade.from; }
    float GetFadeTo(const UIAnimation& a) const { return startAlpha * a.fade.to; }
    // Each sets the node to `from` at once and tweens it to `to` after the channel's delay.
    // A disabled channel plays nothing.
    void PlayMove(const UIAnimation& a, Vec3 from, Vec3 to);
    void PlayRotate(const UIAnimation& a, Vec3 from, Vec3 to);
    void PlayScale(const UIAnimation& a, Vec3 from, Vec3 to);
    void PlayFade(const UIAnimation& a, float from, float to);

    // ---- state: from the current value to start value + by ----
    void PlayStateMove(const UIAnimation& a);
    void PlayStateRotate(const UIAnimation& a);
    void PlayStateScale(const UIAnimation& a);
    void PlayStateFade(const UIAnimation& a);

    // ---- punch: about the start values ----
    void PlayPunchMove(const UIAnimation& a);
    void PlayPunchRotate(const UIAnimation& a);
    void PlayPunchScale(const UIAnimation& a);

  protected:
    // Records the start values, then runs the subclass's part.
    void Awake() final;
    virtual void OnUIAwake() {}

  private:
    void Track(UIAnimationType kind, Tween t, const UIAnimChannel& c);
    struct Running {
        UIAnimationType kind;
        Tween tween;
    };
    std::vector<Running> running_;
};

}  // namespace eng
