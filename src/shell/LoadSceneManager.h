#pragma once
// The loading screen: on its first frame it loads the saved player state into Config, starts
// the background music and, 2.0 s of game time later, loads the menu. The analytics gateway
// loads the menu earlier when its client is ready; `isLoadMenu` makes the later request a no-op.
// The bar (when the layout gives one) fills over the 2.0 s and is full once the menu is on its
// way.
#include "platform/CoroutineScheduler.h"
#include "platform/GameObject.h"

namespace eng {
class Slider;
}

class LoadSceneManager : public eng::Component {
  public:
    static LoadSceneManager* instance;
    static constexpr float kMenuAfter = 2.0f;  // seconds of game time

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
    float elapsed_ = 0;
};
