#pragma once
// BackLightRotateEffect: once its view has finished showing, turns the back light steadily,
// 90 degrees per second, without end.
#include "platform/GameObject.h"
#include "platform/Tween.h"

class PVUIView;

class BackLightRotateEffect : public eng::Component {
  public:
    PVUIView* view = nullptr;
    eng::GameObject* objBackLight = nullptr;

    void ShowView_Finished();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    eng::ObjectHandle viewObject;
    eng::Tween turning;
};
