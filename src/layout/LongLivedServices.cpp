/*
 * Creates the services that outlast scene changes, skipping those already present, so it can be
 * called from more than one starting scene.
 */
#include "layout/LongLivedServices.h"

#include "layout/AudioManagers.h"
#include "layout/MonetisationServices.h"
#include "layout/ShellParts.h"
#include "layout/Toast.h"
#include "platform/Engine.h"
#include "services/FirebaseManager.h"
#include "services/NotificationPopup.h"

void CreateLongLivedServices(eng::Engine& engine) {
    CreateAudioManagers(engine);
    CreateMonetisationServices(engine);
    eng::Engine::BuildScope scope(engine);
    // The search covers an object that exists while `instance` is still unset; `true` includes
    // inactive ones.
    if (!FirebaseManager::instance && !engine.FindObjectOfType<FirebaseManager>(true)) {
        eng::GameObject& go = engine.CreateObject("FirebaseManager");
        go.AddComponent<FirebaseManager>();  // keeps itself across scene loads
    }
    if (!NotificationPopup::instance) {
        // Toasts float above every screen.
        eng::GameObject& canvas = BuildShellCanvas(engine, "ToastCanvas", 1000);
        // Keeping the canvas also keeps the toast popup created under it.
        engine.DontDestroyOnLoad(canvas);
        CreateNotificationPopup(engine, &canvas.transform());
    }
}
