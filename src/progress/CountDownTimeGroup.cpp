/*
 * Counts a time down frame by frame and shows it as text, as an image fill or as both; a second
 * component derives its display from the time since startup. InitCountDownTimeGroup sets the time,
 * StartCountDownTime lets Update run it, and StopCountDownTime pauses it with countTime kept, so a
 * later start resumes from there. Reaching zero ends the run and reports END.
 */
#include "progress/CountDownTimeGroup.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UI.h"

void CountDownTimeGroup::InitCallBack(std::function<void(Config::COUNTDOWN_TIME_TYPE)> callback) {
    CountDownTimeGroup_Callback = std::move(callback);
}

void CountDownTimeGroup::InitCountDownTimeGroup(float _initTime) {
    initTime = countTime = _initTime;
    ShowTime();
}

void CountDownTimeGroup::StartCountDownTime() {
    isStartCountTime = true;
    lastCountDownTime = countTime;
}

void CountDownTimeGroup::StopCountDownTime() {
    isStartCountTime = false;
}

void CountDownTimeGroup::Update() {
    if (!isStartCountTime) return;
    countTime -= engine().time.deltaTime;
    if (UseText && lastCountDownTime - countTime >= 0.1f) {
        lastCountDownTime = countTime;
        ShowTime();
    }
    if (UseImage) ShowTime();
    if (countTime <= 0) {
        countTime = 0;
        ShowTime();
        // Cleared before the callback, so a callback that calls StartCountDownTime leaves the new
        // run going.
        isStartCountTime = false;
        eng::LogLine("AAAAAAAAAAAAAAAAAA:", "False");
        if (CountDownTimeGroup_Callback)
            CountDownTimeGroup_Callback(Config::COUNTDOWN_TIME_TYPE::END);
    }
}

void CountDownTimeGroup::ShowTime() {
    if (UseText && timeTxt) {
        const int h = static_cast<int>(std::floor(countTime / 3600));
        const int r = static_cast<int>(std::floor(countTime - 3600.0f * h));
        timeTxt->text = Config::FormatTime(h * 3600 + r);
    }
    // The guard keeps an initTime of 0 from dividing; 15 of 60 seconds left fills 0.25.
    if (UseImage && timeImg) timeImg->fillAmount = initTime > 0 ? countTime / initTime : 0;
}

void CountDownTimeGroupFake::OnEnable() {
    StartCoroutine(Tick());
}

eng::Co CountDownTimeGroupFake::Tick() {
    for (;;) {
        int t = static_cast<int>(std::floor(TIME_START - engine().time.realtimeSinceStartup));
        if (t <= 0) t = TIME_START;
        if (txtTime) txtTime->text = Config::FormatTime(t);
        co_await eng::WaitForSecondsRealtime(1.0f);
    }
}
