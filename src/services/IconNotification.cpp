/*
 * Builds one looping tween for a badge: a pause, a punch of its scale, then a run of small swells,
 * with the timing drawn afresh on a call.
 */
#include "services/IconNotification.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/UI.h"

void IconNotification::Awake() {
    iconNotify = GetComponent<eng::Image>();
}

void IconNotification::ShowAnimation() {
    _sequence.Kill();  // without completing it
    const float t = eng::Random::Range(0.2f, 2.0f);
    const float d = eng::Random::Range(1.0f, 1.5f);
    const int swells = eng::Random::Range(3, 6);
    auto& tw = engine().tweens();
    eng::Transform& icon = transform();
    _sequence = tw.Sequence();
    // With t = 0.5 and d = 1.2 the punch starts at 0.5 s and the swells, 0.2 s a leg, start at 1.7
    // s as it ends.
    _sequence.Insert(t, tw.PunchScale(icon, {0.2f, 0.2f, 0.2f}, d, 10, 2))
        .Insert(t + d, tw.Scale(icon, {0.2f, 0.2f, 0.2f}, 0.2f)
                           .SetRelative()
                           .SetEase(eng::Ease::Linear)
                           .SetLoops(swells, eng::LoopType::Yoyo))
        .SetLoops(-1, eng::LoopType::Restart);
}
