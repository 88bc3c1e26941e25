#pragma once
// The play scene's controller: picks the level, builds the level object, reveals the head-up
// display, owns the game state's transitions, handles the pause, booster, video and piggy-bank
// buttons, shows the booster counts and locks, runs the booster tutorials and the idle hand,
// takes the win and the loss once each, opens the popups and reloads the scene.
//
// The board reports to it through BoardListener (it registers itself while it lives); the reward
// popups and the shop over it reach it as their PopupHost (registered while it is active). The
// result, pause, booster and reward popups (spin wheel, piggy bank, reward, star chest) and the
// shop and the rating popup are built by the scene's layout. The notice that a level cannot be
// played is created on first use from the "LevelUnavailablePopup" template.
//
// The back input (Escape) pauses while playing, unless the result is already settled.
//
// It reports the level's start, win and loss and every booster used to the analytics gateway,
// always with the level being played.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardListener.h"
#include "platform/CoroutineScheduler.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Singleton.h"
#include "progress/Config.h"
#include "ui/PopupHost.h"

namespace eng {
class Engine;
class Text;
}  // namespace eng
class StarGroup;
class PVUIButton;
class LevelUnavailablePopup;
class RatePopup;
class SpinPopup;
class ChestPopup;
class RewardPopup;
class PiggyBankPopup;
class ShopPopup2;
class PausePopup2;
class WinPopup2;
class LosePopup2;
class FreeItemPopup;
class BuyItemPopup;
struct LevelLoad;
struct ConfigItemShopData;

class GamePlayManager : public eng::Singleton<GamePlayManager>,
                        public BoardListener,
                        public PopupHost {
  public:
    // Builds the level object of a level; null when its file is refused, with the file and the
    // fault in `refusal` (and in the log).
    using LevelLoader =
        std::function<eng::GameObject*(eng::Engine&, int level, LevelLoad& refusal)>;

    int32_t level = 1;
    bool isTest = false;
    // The head-up display and the booster bar, set by the play scene's layout. Each part's
    // object may carry the PVUIView that reveals it, each booster button its
    // ButtonItemLockManager.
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
    // The play scene's popups, set by the layout (the stand-ins are null until first opened).
    PausePopup2* pausePopup = nullptr;
    WinPopup2* winPopup = nullptr;
    LosePopup2* losePopup = nullptr;
    FreeItemPopup* freeItemPopup = nullptr;
    BuyItemPopup* buyItemPopup = nullptr;
    SpinPopup* spinPopup = nullptr;
    ChestPopup* chestPopup = nullptr;
    RewardPopup* rewardPopup = nullptr;
    PiggyBankPopup* piggyBankPopup = nullptr;
    bool isRevive = false;
    // Tutorial overlays (dark mask and instruction) and the current button hand.
    eng::GameObject* tut1Obj = nullptr;
    eng::GameObject* tut2Obj = nullptr;
    eng::GameObject* handGuild = nullptr;
    eng::GameObject* tut3Obj = nullptr;
    eng::GameObject* tut4Obj = nullptr;
    RatePopup* ratePopup = nullptr;
    eng::Transform* slotBGTranform = nullptr;
    float timeAutoSuggest_Shuffle = 0;
    bool isShowAutoSuggest_Shuffle = false;
    ShopPopup2* shopPopup = nullptr;
    LevelUnavailablePopup* levelUnavailablePopup = nullptr;

    LevelLoader levelLoader;

    // ---- what the board reports ----
    int PlayingLevel() const override { return level; }
    bool IsPlayTest() const override { return isPlayTest; }
    void SetStartPlayingGame() override;
    void SetGameWin() override;
    void SetGameLose() override;
    void SetSuggestSuccess() override;
    void SetAddScore() override;
    void HideTut_HandGuide() override;
    void HideTut1() override;
    void ShowTut2() override;
    void RemindBoosterTutorial() override;

    // ---- start-up and display ----
    void LoadLevelGame();
    void InitViews();
    void SetUpdate_CountItem() override;

    // ---- buttons ----
    void TouchPause();
    void TouchUndo();
    void TouchSuggest();
    void TouchShuffle();
    void TouchWatchVideo();
    void TouchPiggyBank();
    void SetFreeItem_Success();

    // ---- popups ----
    void OpenSpinPopup();
    void OpenPiggyBankPopup();
    void OpenBuyItemPopup(Config::ITEMHELP_TYPE type);
    void OpenFreeItemPopup(Config::ITEMHELP_TYPE type);
    void OpenShopPopup() override;
    void OpenRewardPopup(const std::vector<ConfigItemShopData>& list,
                         bool isShowCollectx2) override;
    void OpenChestPopup(bool isFullStar) override;
    void CloseChestPopup() override;
    void OpenRatePopup();
    // The popups that end a pause or a purchase: the state returns to PLAYING once no popup of
    // the play scene covers the board (until then it says what covers it).
    void SetUnPause();
    void CloseShopSucces() override;
    void SetRewardPpopup_Finished() override;
    // Whether a popup of the play scene is open over the board.
    bool IsCovered() const;
    // A popup of the play scene has gone: play resumes if it was waiting for that.
    void PopupClosed();

    // ---- results ----
    void SetFinishedGame();
    void SetRevive_Success();
    void SetNextGame();
    // Plays the level being played again.
    void SetReplayGame();
    // Leaves the level for the menu (until the menu exists, the level starts again).
    void SetHomeGame();

    // ---- tutorials and the idle hand ----
    void ShowTut1();
    void ShowTut2_HandGuild();
    void HideTut2();
    void ShowTut3();
    void ShowTut3_HandGuild();
    void HideTut3();
    void ShowTut4();
    void ShowTut4_HandGuild();
    void HideTut4();
    void ShowAutoSuggest_Shuffle();
    void ResetTimeAutoSuggest();

    // The level from the player's state: the level picked in the list, else the stored level,
    // 0 as 1 and above the last level as the last.
    static int ChooseLevel();
    // The level from which a booster can be used.
    static int UnlockLevel(Config::ITEMHELP_TYPE type);
    // What a tap on the undo says while the row holds nothing it could take back.
    static constexpr const char* NOTHING_TO_UNDO = "Nothing to undo yet";

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct BoosterParts;
    BoosterParts Booster(Config::ITEMHELP_TYPE type);
    eng::Co InitSlotPositionLater();
    eng::Co InitViews_ShowView();
    eng::Co OpenRatePopupLater();
    eng::Vec3 SlotAnchor() const;
    static bool IsOpen(const eng::Component* popup);
    // A popup that covers the board when open, and the state the board shows then.
    struct Cover {
        eng::ObjectHandle popup;
        Config::GAME_STATE state;
    };
    void WatchCoveringPopups();
    // The open popup that says most why the board does not play; null when none is open.
    const Cover* OpenCover() const;
    void ResumeWhenUncovered();
    // A level that cannot be played says so (the notice is created on first use, when the scene
    // has its template); closing plays the nearest playable level below.
    void OfferPlayableLevel(const LevelLoad& refusal);
    // Reloads the play scene on this level.
    void PlayLevel(int levelToPlay);
    // Booster tutorials: raise the button above the overlay, and put it back.
    bool RaiseBoosterTutorial(bool& flag, PVUIButton* button, int& home, eng::GameObject* overlay);
    void LowerBoosterTutorial(bool& flag, PVUIButton* button, int& home, eng::GameObject* overlay);
    void ShowButtonHand(PVUIButton* button);

    int undoHome_ = -1, suggestHome_ = -1, shuffleHome_ = -1;
    bool resumeWanted_ = false;  // a popup that ended a pause or a purchase waits for the rest
    std::vector<Cover> covers_;  // the topmost reason first
};
