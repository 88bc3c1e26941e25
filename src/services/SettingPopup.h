#pragma once
// The settings popup of the menu: sound, music and reduced-motion switches (stored at once;
// music stops or starts at once) and the way to the rating popup, which opens only once this popup
// has hidden: it then raises onRateRequested, which the screen that shows the rating popup listens
// to.
#include "platform/CoroutineScheduler.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Singleton.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class PVUIButton;

class SettingPopup : public eng::Singleton<SettingPopup> {
  public:
    enum class STATE_CLOSEPOPUP { CLOSE = 0, RATE = 1 };

    // Raised when the popup has hidden after "Rate" was tapped.
    static eng::Event<> onRateRequested;

    eng::GameObject* popup = nullptr;  // carries a PVUIView
    PVUIButton* btnClose = nullptr;
    PVUIButton* btnRate = nullptr;
    PVUIButton* btnSound = nullptr;
    PVUIButton* btnMusic = nullptr;
    PVUIButton* btnReducedMotion = nullptr;
    eng::Text* txtReducedMotion = nullptr;  // says whether the switch is on
    eng::Image* icon_Sound = nullptr;
    eng::Image* icon_Music = nullptr;
    eng::SpritePtr sprite_SoundOn, sprite_SoundOff, sprite_MusicOn, sprite_MusicOff;
    eng::GameObject* lockGroup = nullptr;
    STATE_CLOSEPOPUP stateClosePopup = STATE_CLOSEPOPUP::CLOSE;

    void OpenSettingPopup();
    void TouchClose();
    void TouchSound();
    void TouchMusic();
    void TouchReducedMotion();
    void TouchRate();
    void PopupHideView_Finished();

  protected:
    void Start() override;

  private:
    void Wire();
    void InitViews();
    eng::Co InitViews_ShowView();
    void ShowIcons();
    void Close(STATE_CLOSEPOPUP state);
    bool wired_ = false;
};
