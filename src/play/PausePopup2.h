#pragma once
// The pause popup: resume (after the panel's hide animation), restart, home (an interstitial
// only from level 2 on), the sound and music switches (stored at once) and the rating popup.
// Every way out sets the time scale back to 1.
#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Singleton.h"

namespace eng {
class Image;
}
class PVUIButton;
class PVUIView;

class PausePopup2 : public eng::Singleton<PausePopup2> {
  public:
    enum class STATE_CLOSEPOPUP : int32_t { CONTINNUE = 0, RESTART = 1, HOME = 2, LEVELSELECT = 3 };

    // Set by the layout.
    PVUIView* popup = nullptr;
    PVUIButton* btnMusic = nullptr;
    PVUIButton* btnSound = nullptr;
    PVUIButton* btnRate = nullptr;
    eng::Image* iconSound = nullptr;
    eng::SpritePtr soundOn, soundOff;
    eng::Image* iconMusic = nullptr;
    eng::SpritePtr musicOn, musicOff;
    PVUIButton* btnHome = nullptr;
    PVUIButton* btnRestart = nullptr;
    PVUIButton* btnClose = nullptr;
    eng::GameObject* lockGroup = nullptr;

    STATE_CLOSEPOPUP stateClosePopup = STATE_CLOSEPOPUP::CONTINNUE;
    int32_t level = 1;

    void OpenPausePopup(int _level);
    void ShowIconSound();
    void ShowIconMusic();
    void TouchClose();
    void TouchRestart();
    void TouchHome();
    void TouchSound();
    void TouchMusic();
    void TouchRate();
    void ShowView_Finished();
    void HideView_Finished();

  protected:
    void Start() override;

  private:
    eng::Co ShowViews();
    // Time back to normal, then the scene of stateClosePopup (home, or the level again).
    void Leave();
    bool isLeaving_ = false;
};
