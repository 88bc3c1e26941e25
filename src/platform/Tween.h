#pragma once
// The tween library.
//
//   auto& tw = engine.tweens();
//   tw.LocalMove(tile.transform(), {0, 0, 0}, 0.3f).SetEase(Ease::OutQuad).OnComplete([&] {...});
//   auto seq = tw.Sequence();
//   seq.Insert(0, tw.Scale(obj, 1.1f, 0.1f)).InsertCallback(0.3f, [&] { ... });
//
// Values are read from the target when the tween starts (after its delay), so "from current"
// and relative tweens resolve then. A tween whose target object is destroyed ends silently:
// it never touches the target again and runs none of its callbacks. Tweens advance in the
// tween phase of the frame, on game time unless SetUpdate(true) (real, unscaled time).
// Sequences keep children at absolute start times; callbacks whose time falls inside a frame's
// step fire once each, in time order, also when one step spans several children or loops.
//
// Details the game can rely on:
// - A tween created in the tween phase (from a tween callback) starts advancing next frame;
//   one created earlier in the frame advances in this frame's tween phase.
// - Callbacks may create, kill or complete any tween, themselves included, and call KillAll.
// - Callbacks run only while time moves forward: a sequence's backward (yoyo) passes and its
//   rewinds between Restart loops only set its children's values. Incremental loops on a
//   sequence play like Restart.
// - A child in a sequence is driven by the sequence alone: Kill/Complete/Pause/Play on the
//   child do nothing; control the sequence. A child whose target is destroyed stops quietly
//   and the sequence goes on; a sequence ends quietly once every tween it holds (at any depth)
//   has lost its target, or when its owner (SetOwner, DelayedCall) is destroyed.
// - Absolute rotations turn by the difference between the target and the current angle taken
//   in [0, 360), moved by one whole turn when it exceeds half a turn, and end exactly on the
//   target (from 100 to 135 - 1800 that is 1405 degrees clockwise). Relative rotations turn
//   by exactly the given angle.
// - Punches swing between the punch and its opposite (scaled by elasticity, clamped to [0, 1]),
//   about vibrato swings per second, shrinking to rest exactly on the start value. They always
//   act about the current value, so SetRelative does not change them.
// - Completing (Kill(true), Complete) jumps to the end, running the callbacks on the way; an
//   endless tween completes at the end of its current loop.
#include <cstdint>
#include <functional>

#include "platform/Ease.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace eng {

class Engine;
class GameObject;
class Transform;
class RectTransform;
class SpriteRenderer;
class Graphic;
class CanvasGroup;
class Image;
class Slider;
class TweenManager;

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Names one tween or sequence; stays valid (and inert) after the tween ends.
struct TweenId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool IsNull() const { return index == UINT32_MAX; }
};

// Builder and control handle. Cheap to copy.
class Tween {
  public:
    Tween() = default;
    Tween(TweenManager* m, TweenId id) : m_(m), id_(id) {}

    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    // loops: total number of plays; -1 endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    // Run on unscaled time (ignores the time scale and pauses).
    Tween& SetUpdate(bool ignoreTimeScale);
    // Ties a tween without a target (a sequence) to an object: it ends quietly when the object
    // is destroyed and Kill(owner) finds it. Tweens of a target are owned by it already.
    Tween& SetOwner(GameObject& owner);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);  // end of every loop
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Sequence building (only on a sequence).
    Tween& Insert(float atTime, Tween child);
    Tween& InsertCallback(float atTime, std::function<void()> fn);
    Tween& Append(Tween child);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> fn);
    Tween& Join(Tween child);  // at the start time of the last appended child

    // complete: jump to the end (and run OnComplete) before dying.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    bool IsActive() const;                           // exists and has not ended or been killed
    bool IsPlaying() const;                          // active and not paused
    float Duration(bool includeLoops = true) const;  // without the delay; endless: infinity
    float Elapsed() const;                           // time played since the delay, all loops

    TweenId id() const { return id_; }

  private:
    TweenManager* m_ = nullptr;
    TweenId id_;
};

class TweenManager {
  public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // ---- tweens of transforms (world position, local position, rotation about z, scale) ----
    Tween Move(Transform& t, Vec3 to, float duration);
    Tween MoveX(Transform& t, float to, float duration);
    Tween MoveY(Transform& t, float to, float duration);
    Tween LocalMove(Transform& t, Vec3 to, float duration);
    Tween LocalMoveX(Transform& t, float to, float duration);
    Tween LocalMoveY(Transform& t, float to, float duration);
    Tween AnchorPos(RectTransform& t, Vec2 to, float duration);
    Tween AnchorPosX(RectTransform& t, float to, float duration);
    Tween AnchorPosY(RectTransform& t, float to, float duration);
    Tween Rotate(Transform& t, Vec3 eulerTo, float duration);  // world z
    Tween LocalRotate(Transform& t, Vec3 eulerTo, float duration);
    Tween Scale(Transform& t, Vec3 to, float duration);
    Tween Scale(Transform& t, float to, float duration) {
        return Scale(t, Vec3{to, to, to}, duration);
    }
    // ---- alpha, fill, slider ----
    Tween Fade(SpriteRenderer& r, float to, float duration);
    Tween Fade(Graphic& g, float to, float duration);
    Tween Fade(CanvasGroup& g, float to, float duration);
    Tween ColorTo(SpriteRenderer& r, Color to, float duration);
    Tween ColorTo(Graphic& g, Color to, float duration);
    Tween Fill(Image& image, float to, float duration);
    Tween SliderValue(Slider& slider, float to, float duration);
    // A float driven through a setter, owned by `owner` (it dies with it).
    Tween Float(GameObject& owner, float from, float to, float duration,
                std::function<void(float)> setter);
    // ---- punches: shake about the start value and come back to it ----
    Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1);
    Tween PunchAnchorPos(RectTransform& t, Vec2 punch, float duration, int vibrato = 10,
                         float elasticity = 1);
    Tween PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1);
    Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1);
    // ---- sequences and timers ----
    Tween Sequence();
    // Calls fn after `seconds` (a sequence with one callback), owned by `owner` if given.
    Tween DelayedCall(float seconds, std::function<void()> fn, GameObject* owner = nullptr);

    // Kills every tween (and the outermost sequence containing one) whose target is this
    // object: by GameObject any of its components (and sequences it owns), by Transform only
    // the tweens of that transform (moves, rotations, scales, punches). complete: jump them to
    // their end first. Returns how many top-level tweens or sequences were killed.
    int Kill(const GameObject& target, bool complete = false);
    int Kill(const Transform& target, bool complete = false);
    // Tweens that callbacks create while KillAll runs are left alone.
    void KillAll(bool complete = false);
    int ActiveCount() const;  // top-level tweens and sequences still alive

    // The tween phase of a frame.
    void Update(float deltaTime, float unscaledDeltaTime);

  private:
    friend class Tween;
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
