// The classic easing curves. Each maps progress t in [0, 1] to eased progress, 0 -> 0 and
// 1 -> 1; back and elastic curves overshoot in between, bounce stays inside [0, 1].
#include "platform/Ease.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;             // overshoot of the back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot for each half of in-out

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

template <int N>
float InPow(float t) {
    return Pow(t, N);
}
template <int N>
float OutPow(float t) {
    // The in curve turned by half a turn: for N = 3, t = 0.5 gives 1 - 0.125 = 0.875.
    return 1 - Pow(1 - t, N);
}
template <int N>
float InOutPow(float t) {
    // The factor 2^(N-1) makes the halves meet at 0.5. For N = 3, t = 0.25 gives 4 * 0.015625 =
    // 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
    return t < 0.5f ? Pow(2, N - 1) * Pow(t, N) : 1 - Pow(-2 * t + 2, N) / 2;
}

float Linear(float t) {
    return t;
}

float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float OutSine(float t) {
    return std::sin(t * kPi / 2);
}
float InOutSine(float t) {
    return -(std::cos(kPi * t) - 1) / 2;
}

float InExpo(float t) {
    // The formula gives 1/1024 at t = 0, so the start is set to 0 by hand; OutExpo does the same
    // for its end.
    return t <= 0 ? 0 : std::exp2(10 * t - 10);
}
float OutExpo(float t) {
    return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
}
float InOutExpo(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

float InCirc(float t) {
    // fmax keeps the root's argument from going below 0, which would give NaN, when t lies outside
    // [0, 1].
    return 1 - std::sqrt(std::fmax(0.f, 1 - t * t));
}
float OutCirc(float t) {
    return std::sqrt(std::fmax(0.f, 1 - (t - 1) * (t - 1)));
}
float InOutCirc(float t) {
    const float u = 2 * t;
    return t < 0.5f ? (1 - std::sqrt(std::fmax(0.f, 1 - u * u))) / 2
                    : (std::sqrt(std::fmax(0.f, 1 - (u - 2) * (u - 2))) + 1) / 2;
}

float InBack(float t) {
    // Dips below 0 first: t = 0.5 gives about 0.338 - 0.425 = -0.088. OutBack mirrors this to
    // about 1.088.
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float OutBack(float t) {
    const float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    const float u = 2 * t;
    if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
    const float v = u - 2;
    return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
}

float InElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The offset 10.75 puts the sine at -1 when t = 1, so the curve runs into 1 without a jump.
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
float OutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
}
float InOutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // At t = 0.5 the angle is -1.125 / 4.5 of a full turn, so s = -1 and both halves give 0.5.
    const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
    return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
}

float OutBounce(float t) {
    // Four parabolic hops, each lower than the one before, landing exactly on 1.
    constexpr float n = 7.5625f, d = 2.75f;
    // n equals d * d, so this hop reaches exactly 1 at t = 1 / d. The later hops are centred on
    // 1.5 / d, 2.25 / d and 2.625 / d, and their added constants are their lowest points.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    if (t >= 1) return 1;
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}
float InOutBounce(float t) {
    // Each half runs a whole bounce at double speed: t = 0.25 gives (1 - OutBounce(0.5)) / 2 = (1
    // - 0.765625) / 2, about 0.117.
    return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

// Indexed by the enumeration's order.
constexpr EaseFn kCurves[] = {
    Linear,    InSine,      OutSine,     InOutSine, InPow<2>,  EaseOutQuad, InOutPow<2>,
    InPow<3>,  OutPow<3>,   InOutPow<3>, InPow<4>,  OutPow<4>, InOutPow<4>, InPow<5>,
    OutPow<5>, InOutPow<5>, InExpo,      OutExpo,   InOutExpo, InCirc,      OutCirc,
    InOutCirc, InBack,      OutBack,     InOutBack, InElastic, OutElastic,  InOutElastic,
    InBounce,  OutBounce,   InOutBounce,
};
// Catches a missing or extra curve, but not two entries in the wrong order.
static_assert(sizeof(kCurves) / sizeof(kCurves[0]) == static_cast<int>(Ease::InOutBounce) + 1);

}  // namespace

EaseFn EaseFunction(Ease ease) {
    // A negative value turns into a huge unsigned one, so a single comparison sends everything out
    // of range to Linear.
    const auto i = static_cast<unsigned>(ease);
    return i < sizeof(kCurves) / sizeof(kCurves[0]) ? kCurves[i] : Linear;
}

float Evaluate(Ease ease, float t) {
    // Clamps here because a curve taken straight from EaseFunction need not: Linear and the power
    // curves run on past the ends.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return EaseFunction(ease)(t);
}

}  // namespace eng
