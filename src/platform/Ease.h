#pragma once
// Standard easing curves as pure functions of progress t in [0, 1].

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The default curve of new tweens.
constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);
using EaseFn = float (*)(float);
EaseFn EaseFunction(Ease ease);

// The default curve, inline for code that eases many values a frame (EaseFunction(OutQuad) is
// this function).
inline float EaseOutQuad(float t) {
    const float u = 1 - t;
    return 1 - u * u;
}

}  // namespace eng
