/*
 * Settles logging and frame rate before asking for the loading scene.
 */
#include "shell/PreLoadScenManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

bool PreLoadScenManager::keepLog = false;

void PreLoadScenManager::Start() {
    if (!keepLog) eng::Log::SetEnabled(false);
    engine().time.targetFrameRate = 60;
    engine().LoadSceneAsync("LoadScene");
}
