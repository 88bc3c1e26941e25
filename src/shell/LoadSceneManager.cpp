#include "shell/LoadSceneManager.h"

#include <algorithm>

#include "audio/MusicManager.h"
#include "platform/Ease.h"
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
    ShowBar();  // full at once: the frames the menu still takes to load show it so
}

void LoadSceneManager::Update() {
    elapsed_ += engine().time.deltaTime;
    ShowBar();
}

float LoadSceneManager::BarShare(float elapsed, bool menuOnItsWay) {
    if (menuOnItsWay) return 1;
    // Fast at first and slowing down, full at the timer's end: when the services come up early
    // (about half-way on a desktop) the bar is already nearly full and closes the rest in a frame.
    const float t = std::clamp(elapsed / kMenuAfter, 0.f, 1.f);
    return barStart + (1 - barStart) * eng::Evaluate(eng::Ease::OutQuart, t);
}

void LoadSceneManager::ShowBar() {
    if (!sliderLoading) return;
    const float share = BarShare(elapsed_, isLoadMenu);
    sliderLoading->SetValue(sliderLoading->minValue +
                            (sliderLoading->maxValue - sliderLoading->minValue) * share);
}
