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
class PVUIButton;

class GamePlayManager : public eng::Component {
  public:
    static GamePlayManager* instance;

    // Builds the level object of a level (null when its file is refused; the fault is logged).
    using LevelLoader = std::function<eng::GameObject*(eng::Engine&, int level)>;

    int32_t level = 1;
    bool isTest = false;
    // The head-up display and the booster bar, set by the play scene's layout. Each button's
    // object also carries the PVUIView that reveals it.
    PVUIButton* btnPause = nullptr;
    PVUIButton* btnUndo = nullptr;
    eng::Text* txtUndoCount = nullptr;
    eng::Text* txtUndoAdd = nullptr;
    eng::GameObject* objUndoBG = nullptr;
    PVUIButton* btnSuggest = nullptr;
    eng::Text* txtSuggestCount = nullptr;
    eng::Text* txtSuggestAdd = nullptr;
    eng::GameObject* objSuggestBG = nullptr;
    PVUIButton* btnShuffle = nullptr;
    eng::Text* txtShuffleCount = nullptr;
    eng::Text* txtShuffleAdd = nullptr;
    eng::GameObject* objShuffleBG = nullptr;
    PVUIButton* btnWatchVideo = nullptr;
    PVUIButton* btnPigBank = nullptr;
    eng::Text* txtLevel = nullptr;
    eng::GameObject* bgFooter = nullptr;
    StarGroup* starGroup = nullptr;
    bool isPlayTest = false;
    eng::GameObject* lockGroup = nullptr;
    eng::GameObject* levelGame = nullptr;
    bool isRevive = false;
    // Tutorial overlays (dark mask and instruction) and the current button hand.
    eng::GameObject* tut1Obj = nullptr;
    eng::GameObject* tut2Obj = nullptr;
    eng::GameObject* handGuild = nullptr;
    eng::GameObject* tut3Obj = nullptr;
    eng::GameObject* tut4Obj = nullptr;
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
