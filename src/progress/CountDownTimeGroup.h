#pragma once
// CountDownTimeGroup: a countdown shown as "HH:MM:SS" text (refreshed at most ten times a
// second) and/or as an image's fill; tells its callback END when it reaches zero.
// CountDownTimeGroupFake: a display-only countdown from TIME_START that restarts with every app
// start and whenever it runs out, stepped once a second of real time.
#include <functional>

#include "platform/GameObject.h"
#include "progress/Config.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

class CountDownTimeGroup : public eng::Component {
  public:
    bool UseText = true;
    eng::Text* timeTxt = nullptr;
    bool UseImage = false;
    eng::Image* timeImg = nullptr;
    float initTime = 0;
    float countTime = 0;
    float lastCountDownTime = 0;
    bool isStartCountTime = false;
    std::function<void(Config::COUNTDOWN_TIME_TYPE)> CountDownTimeGroup_Callback;

    void InitCallBack(std::function<void(Config::COUNTDOWN_TIME_TYPE)> callback);
    void InitCountDownTimeGroup(float _initTime);
    void StartCountDownTime();
    void StopCountDownTime();
    void ShowTime();

  protected:
    void Update() override;
};

class CountDownTimeGroupFake : public eng::Component {
  public:
    eng::Text* txtTime = nullptr;
    int32_t TIME_START = 171600;

  protected:
    void OnEnable() override;

  private:
    eng::Co Tick();
};
