#pragma once
// SoundManager: the one player of short sound effects, one method per effect. Lives on a scene
// object of the loading scene and survives every scene change; any screen reaches it through
// `instance`. Every effect is a one-shot on `audioSound` (it overlaps whatever already sounds)
// and is skipped silently while Config::isSound is false.
#include <vector>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"

class SoundManager : public eng::Singleton<SoundManager> {
  public:
    eng::AudioSource* audioSound = nullptr;  // taken from the same object when it is created

    eng::AudioClipPtr click1, click2, click3;  // only click2 is played
    eng::AudioClipPtr block_click;
    eng::AudioClipPtr blockMoveFinish;
    eng::AudioClipPtr blockCash;
    eng::AudioClipPtr blockClear;
    std::vector<eng::AudioClipPtr> voice;  // 1-based in PlaySound_Voice: 1-2 praise, 3-5 warn
    eng::AudioClipPtr free_block;
    eng::AudioClipPtr game_over;
    eng::AudioClipPtr gold;
    eng::AudioClipPtr horeo;
    eng::AudioClipPtr no_more_move;
    eng::AudioClipPtr phaogiay;
    eng::AudioClipPtr sfx_popup;
    eng::AudioClipPtr sfx_wind;
    eng::AudioClipPtr showBoard;
    eng::AudioClipPtr win;
    eng::AudioClipPtr showView;
    eng::AudioClipPtr hideView;
    eng::AudioClipPtr winstarPop;
    eng::AudioClipPtr notification;
    eng::AudioClipPtr reward;
    eng::AudioClipPtr spin;

    void PlaySound_Click();
    void PlaySound_BlockClick();
    void PlaySound_Wind();
    void PlaySound_BlockMoveFinish();
    void PlaySound_FreeBlock();
    // `index` counts from 1; anything outside 1..voice.size() plays nothing.
    void PlaySound_Voice(int index);
    void PlaySound_Clear();
    void PlaySound_NoMoreMove();
    void PlaySound_ShowBoard();
    void PlaySound_GameOver();
    void PlaySound_WinStarPop();
    void PlaySound_Popup();
    void PlaySound_ShowView();
    void PlaySound_HideView();
    void PlaySound_Cash();
    void PlaySound_Reward();
    void PlaySound_Spin();
    void PlaySound_Notification();
    void PlaySound_PhaoGiay();
    void PlaySound_Gold();
    void PlaySound_Horeo();
    void PlaySound_Win();

  protected:
    void Awake() override;

  private:
    void PlayOneShot(const eng::AudioClipPtr& clip);
};
