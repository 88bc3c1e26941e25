/*
 * Runs the scale as a coroutine, one step per frame, and keeps its id in running so that a shrink
 * can replace a growth still under way.
 */
#include "ui/ScaleTransision.h"

#include "platform/Engine.h"

namespace {
constexpr float kSpeed = 5;  // of the scale factor per second
}

void ScaleTransision::OnEnable() {
    running = 0;  // a shrink interrupted by deactivation was stopped with this component
    if (scaleOnEnable) running = StartCoroutine(Grow());
}

void ScaleTransision::Disable() {
    // Without this, Grow and Shrink would both write the scale in the same frames.
    StopCoroutine(running);
    running = StartCoroutine(Shrink());
}

eng::Co ScaleTransision::Grow() {
    float e = 0;
    while (e < 1.0f) {
        e += engine().time.deltaTime * kSpeed;
        transform().SetLocalScale({e, e, e});
        co_await eng::NextFrame();
    }
    // The last step can pass 1: steps of 0.15 reach 1.05 on the seventh, so the exact size is set
    // here.
    transform().SetLocalScale(eng::Vec3::One());
    running = 0;
}

eng::Co ScaleTransision::Shrink() {
    float e = 1;
    while (e > 0.0f) {
        e -= engine().time.deltaTime * kSpeed;
        transform().SetLocalScale({e, e, e});
        co_await eng::NextFrame();
    }
    transform().SetLocalScale({0, 0, 0});
    running = 0;
    gameObject().SetActive(false);
}
