/*
 * Ties an endless icon animation to the end of a view's show. Start records the icon's rest pose
 * and adds the listener, each completed show runs ShowView_Finished to build the loop afresh, and
 * OnDestroy unhooks it.
 */
#include "ui/IconButtonEffect.h"

#include "platform/Engine.h"
#include "ui/PVUIView.h"

void IconButtonEffect::Start() {
    if (iconEffect) {
        restScale = iconEffect->transform().localScale();
        restRotation = iconEffect->transform().localEulerAngles();
    }
    if (!view) return;
    viewObject = view->gameObject().handle();
    view->ShowBehavior.onCallback_Completed.AddListener([this] { ShowView_Finished(); });
}

void IconButtonEffect::OnDestroy() {
    // The view can be destroyed first, which leaves the raw pointer set, so the handle decides
    // whether it may be touched.
    if (view && engine().Resolve(viewObject))
        view->ShowBehavior.onCallback_Completed.RemoveAllListeners();
}

void IconButtonEffect::ShowView_Finished() {
    if (!iconEffect) return;
    // Every show ends here; restart the loop from the icon's rest pose instead of stacking loops.
    if (sequence.IsActive()) {
        sequence.Kill();
        iconEffect->transform().SetLocalScale(restScale);
        iconEffect->transform().SetLocalEulerAngles(restRotation);
    }
    auto& tw = engine().tweens();
    eng::Transform& icon = iconEffect->transform();
    sequence = tw.Sequence();
    // Five swells of 0.4 s fill the first 2 s and, being an odd number, end at 1.1; the punches
    // take the third second. The outer yoyo then plays those 3 s backwards, so the loop has no
    // jump.
    sequence
        .Insert(
            0,
            tw.Scale(icon, 1.1f, 0.4f).SetEase(eng::Ease::Linear).SetLoops(5, eng::LoopType::Yoyo))
        .Insert(2.0f, tw.PunchRotation(icon, {0, 0, 20}, 1.0f, 6, 2).SetEase(eng::Ease::OutQuart))
        .Insert(2.0f,
                tw.PunchScale(icon, {0.1f, 0.1f, 0.1f}, 1.0f, 2, 1).SetEase(eng::Ease::OutQuart))
        .SetLoops(-1, eng::LoopType::Yoyo);
}
