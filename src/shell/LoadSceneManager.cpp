#include "shell/LoadSceneManager.h"

#include <algorithm>

#include "audio/MusicManager.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "progress/Config.h"
#include "services/FirebaseManager.h"

float LoadSceneManager::barStart = 0;

void LoadSceneManager::Awake() {
    // The other way out of the loading screen besides its own 2 s timer.
    analyticsReady_ = FirebaseManager::onAnalyticsReady.Add([this] {
        if (isActiveAndEnabled()) LoadMenuScene();
    });
}

void LoadSceneManager::OnDestroy() {
    FirebaseManager::onAnalyticsReady.Remove(analyticsReady_);
}

void LoadSceneManager::Start() {
    LoadPlayerState();
    if (Config::isMusic && MusicManager::instance) MusicManager::instance->PlayMusicBG();
    StartCoroutine(LoadMenuLater());
}

eng::Co LoadSceneManager::LoadMenuLater() {
    co_await eng::WaitForSeconds(kMenuAfter);
    LoadMenuScene();
}

void LoadSceneManager::LoadMenuScene() {
    if (isLoadMenu) return;
    isLoadMenu = true;
    engine().LoadSceneAsync("Menu");
}

void LoadSceneManager::Update() {
    elapsed_ += engine().time.deltaTime;
    if (sliderLoading)
        sliderLoading->SetValue(isLoadMenu ? sliderLoading->maxValue
                                           : barStart + (1 - barStart) *
                                                            std::min(elapsed_ / kMenuAfter, 1.f));
}
