/*
 * Restarts the fade from zero on each activation, keeping the tween so that disabling can stop it.
 */
#include "layout/FadeInOnEnable.h"

#include "platform/Engine.h"
#include "platform/UI.h"

void FadeInOnEnable::OnEnable() {
    auto* group = GetComponent<eng::CanvasGroup>();
    if (!group) return;
    group->alpha = 0;
    tween_ = engine().tweens().Fade(*group, 1, duration).SetEase(eng::Ease::OutQuad);
}
