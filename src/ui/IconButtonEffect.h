#pragma once
// IconButtonEffect: once its view has finished showing, keeps its icon breathing and wiggling:
// five quick swells to 1.1, then a rotation and a scale punch, the whole going back and forth
// without end.
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Tween.h"

class PVUIView;

class IconButtonEffect : public eng::Component {
  public:
    PVUIView* view = nullptr;
    eng::GameObject* iconEffect = nullptr;

    void ShowView_Finished();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    eng::ObjectHandle viewObject;
    eng::Tween sequence;
    eng::Vec3 restScale = eng::Vec3::One();
    eng::Vec3 restRotation;
};
