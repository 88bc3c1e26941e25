#pragma once
// The level list popup of the menu: a scrolling grid of every level (BasicGridAdapter) and the
// total of stars earned. Choosing an open level closes the popup, shows an interstitial when the
// advert pacing allows one, and starts the play scene on that level once; the close button
// closes it and starts nothing.
#include <memory>

#include "platform/CoroutineScheduler.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "shell/LevelGridItems.h"

namespace eng {
class Text;
}
class PVUIButton;
class BasicGridAdapter;

class LevelPopup : public eng::Singleton<LevelPopup> {
  public:
    enum class LEVELPOPUP_ACTION_TYPE { SelectLevel = 0, Close = 1 };
    static constexpr int kTotalStars = 3000;  // 1000 levels, 3 stars each

    PVUIButton* btnClose = nullptr;
    eng::GameObject* popup = nullptr;  // the panel, carrying a PVUIView
    eng::GameObject* lockGroup = nullptr;
    eng::Text* txtCounStar = nullptr;
    LEVELPOPUP_ACTION_TYPE typeAction = LEVELPOPUP_ACTION_TYPE::Close;
    std::shared_ptr<InfoLevel> infoLevelSelect;
    // The grid, scrolled to the current level whenever the popup opens.
    BasicGridAdapter* grid = nullptr;

    void ShowLevelPopup();
    void InitViews();
    void SelectLevel(std::shared_ptr<InfoLevel> infoLevel);
    void TouchClose();
    void HidePopup_Finished();
    void InitLevels() {}

  protected:
    void Start() override;

  private:
    void Wire();
    eng::Co InitView_ShowView();
    void PlaySelectedLevel();
    bool wired_ = false;
};
