#pragma once
// The play scene's controller, as far as the board needs it today: picks the level, builds the
// level object, starts play when the board has landed, takes the win and the loss once each and
// shows a plain result banner whose button reloads "Play". The head-up display, boosters,
// popups, booster tutorials and the idle hand come with the full play screen.
#include <cstdint>
#include <functional>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace eng {
class Button;
class Engine;
class Text;
}  // namespace eng
class StarGroup;

class GamePlayManager : public eng::Component {
  public:
    static GamePlayManager* instance;

    // Builds the level object of a level (null when its file is refused; the fault is logged).
    using LevelLoader = std::function<eng::GameObject*(eng::Engine&, int level)>;

    int32_t level = 1;
    bool isTest = false;
    eng::Text* txtLevel = nullptr;
    StarGroup* starGroup = nullptr;
    bool isPlayTest = false;
    eng::GameObject* lockGroup = nullptr;
    eng::GameObject* levelGame = nullptr;
    bool isRevive = false;
    eng::GameObject* tut1Obj = nullptr;
    eng::GameObject* handGuild = nullptr;
    eng::Transform* slotBGTranform = nullptr;
    float timeAutoSuggest_Shuffle = 0;
    bool isShowAutoSuggest_Shuffle = false;

    // Stand-in for the win and lose popups until they exist.
    eng::GameObject* objResultBanner = nullptr;
    eng::Text* txtResult = nullptr;
    eng::Button* btnResult = nullptr;
    eng::Text* txtResultButton = nullptr;

    LevelLoader levelLoader;

    void LoadLevelGame();
    void SetStartPlayingGame();
    void SetGameWin();
    void SetGameLose();
    void SetNextGame();
    void SetReplayGame();
    void HideTut_HandGuide();
    void ShowTut1();
    void HideTut1();
    // The undo tutorial needs the booster bar; until it exists there is nothing to show, and
    // raising its tap lock with no undo button would leave level 2 unplayable.
    void ShowTut2() {}

    // The level from the player's state: the level picked in the list, else the stored level,
    // 0 as 1 and above the last level as the last.
    static int ChooseLevel();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    eng::Co InitSlotPositionLater();
    void ShowResult(const char* text, const char* button, void (GamePlayManager::*action)());
    eng::Vec3 SlotAnchor() const;
};
