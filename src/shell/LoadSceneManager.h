#pragma once
// The loading screen: on its first frame it loads the saved player state into Config, starts
// the background music and, 2.0 s of game time later, loads the menu. It loads the menu earlier
// when the analytics gateway reports its client ready (FirebaseManager::onAnalyticsReady);
// `isLoadMenu` makes the later request a no-op.
// The bar (when the layout gives one) fills over the 2.0 s, quickly at first, and is full from
// the frame the menu is asked for, so the last loading frames always show it full. In a web page
// it starts at `barStart`: the page's own bar, drawn in its place while the game downloads,
// filled the share before it.
#include "platform/CoroutineScheduler.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"

namespace eng {
class Slider;
}

class LoadSceneManager : public eng::Singleton<LoadSceneManager> {
  public:
    static constexpr float kMenuAfter = 2.0f;  // seconds of game time
    static float barStart;                     // 0 to 1; 0 but in a web page

    bool isLoadMenu = false;
    eng::Slider* sliderLoading = nullptr;

    void LoadMenuScene();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    eng::Co LoadMenuLater();
    // The bar's filled share (0 to 1) after `elapsed` seconds of game time on this screen.
    static float BarShare(float elapsed, bool menuOnItsWay);
    void ShowBar();
    eng::ListenerId analyticsReady_ = 0;
    float elapsed_ = 0;
};
