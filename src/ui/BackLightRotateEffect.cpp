#include "ui/BackLightRotateEffect.h"

#include "platform/Engine.h"
#include "ui/PVUIView.h"

void BackLightRotateEffect::Start() {
    if (!view) return;
    viewObject = view->gameObject().handle();
    view->ShowBehavior.onCallback_Completed.AddListener([this] { ShowView_Finished(); });
}

void BackLightRotateEffect::OnDestroy() {
    // The view may be gone already (a scene unload destroys both).
    if (view && engine().Resolve(viewObject))
        view->ShowBehavior.onCallback_Completed.RemoveAllListeners();
}

void BackLightRotateEffect::ShowView_Finished() {
    if (!objBackLight) return;
    // Every show ends here; one turn at a time, or the light would spin faster at each opening.
    turning.Kill();
    turning = engine()
                  .tweens()
                  .LocalRotate(objBackLight->transform(), {0, 0, 90}, 1.0f)
                  .SetRelative()
                  .SetEase(eng::Ease::Linear)
                  .SetLoops(-1, eng::LoopType::Incremental);
}
