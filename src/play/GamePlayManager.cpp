/*
 * Runs the play scene: it loads the level, brings the screen in step by step, turns taps into
 * board moves and popups, and settles a win or a loss. Config::gameState ties these together: it
 * goes from START to PLAYING, leaves it while a popup or a result is up, and comes back through
 * ResumeWhenUncovered and PopupClosed. Start chooses the level before loading it and sets up the
 * buttons last, because their locks depend on the level. To play another level, the choice is
 * stored in Config and the scene is loaded again.
 */
#include "play/GamePlayManager.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "board/GameLevelManager.h"
#include "board/LevelFile.h"
#include "board/MatchFeedback.h"
#include "monetisation/ShopPopup2.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "play/ButtonItemLockManager.h"
#include "play/BuyItemPopup.h"
#include "play/FreeItemPopup.h"
#include "play/LevelUnavailablePopup.h"
#include "play/LosePopup2.h"
#include "play/PausePopup2.h"
#include "play/StarGroup.h"
#include "play/UnavailableLevelText.h"
#include "play/WinPopup2.h"
#include "rewards/ChestPopup.h"
#include "rewards/PiggyBankPopup.h"
#include "rewards/PopupSteps.h"
#include "rewards/RewardPopup.h"
#include "rewards/SpinPopup.h"
#include "services/FirebaseManager.h"
#include "services/RatePopup.h"
#include "ui/ButtonLook.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/StayOver.h"

using eng::LogLine;
using Game = Config::GAME_STATE;
using Help = Config::ITEMHELP_TYPE;

namespace {

const char* kLevelUnavailableTemplate = "LevelUnavailablePopup";

using popup::ObjectOf;
using popup::SetActive;

void SetInteractable(PVUIButton* b, bool on) {
    if (b) b->SetInteractable(on);
}

// The hand objects fall back to a bare object when the layout has no template for them.
eng::GameObject& CreateHand(eng::Engine& e, const char* name, eng::Transform* parent) {
    if (e.HasTemplate(name)) return e.Instantiate(name, parent);
    eng::GameObject& go = e.CreateObject(name, parent);
    return go;
}

// On each popup of the play scene: tells the play screen when the popup has gone, so that the
// game resumes only once nothing covers the board, whatever order the popups close in.
class PopupCoverWatch : public eng::Component {
  protected:
    // Closing a popup reaches the play screen through here, so a popup needs no closing call of
    // its own for PopupClosed to run.
    void OnDisable() override {
        if (gameObject().isDestroyed()) return;  // the scene is being left
        if (GamePlayManager* play = GamePlayManager::instance; play && play->isActiveAndEnabled())
            play->PopupClosed();
    }
};

}  // namespace

// What one booster shows on screen. A layout may leave parts out, so callers check each pointer.
struct GamePlayManager::BoosterParts {
    PVUIButton* button;
    eng::Text* count;
    eng::Text* add;
};

// SHUFFLE leaves the switch for the last return, so a value outside the enum also gets an answer,
// and it is shuffle's parts.
GamePlayManager::BoosterParts GamePlayManager::Booster(Help type) {
    switch (type) {
        case Help::UNDO:
            return {btnUndo, txtUndoCount, txtUndoAdd};
        case Help::SUGGEST:
            return {btnSuggest, txtSuggestCount, txtSuggestAdd};
        case Help::SHUFFLE:
            break;
    }
    return {btnShuffle, txtShuffleCount, txtShuffleAdd};
}

// The first level on which a booster can be used. Callers lock it while `level <
// UnlockLevel(type)`: on level 3 undo and suggest are open and shuffle is still locked.
int GamePlayManager::UnlockLevel(Help type) {
    switch (type) {
        case Help::UNDO:
            return 2;
        case Help::SUGGEST:
            return 3;
        case Help::SHUFFLE:
            break;
    }
    return 4;
}

// ---- life cycle -------------------------------------------------------------------------------

void GamePlayManager::Awake() {
    BoardListener::current = this;
    // The lambda looks `instance` up on each call, so it answers 0 when there is no play screen
    // instead of reading one that is gone.
    Config::playingLevelProvider = [] { return instance ? instance->level : 0; };
}

void GamePlayManager::OnEnable() {
    PopupHost::Register(*this);
}

void GamePlayManager::OnDisable() {
    PopupHost::Unregister(*this);
}

void GamePlayManager::OnDestroy() {
    // Another screen may have registered itself since; its registration must survive this one's
    // end.
    if (BoardListener::current == this) BoardListener::current = nullptr;
    // Likewise the level provider and the back handler belong to the current instance, so a screen
    // that is not it leaves them alone.
    if (instance != this) return;
    Config::playingLevelProvider = nullptr;
    engine().back.Clear(eng::BackInput::Level::Screen);
}

// A level picked by the player or by PlayLevel counts for one load only: the flag is cleared as it
// is read, so the next load goes back to the stored level. Both kinds pass through PlayableLevel
// before use.
int GamePlayManager::ChooseLevel() {
    int chosen;
    if (Config::isSelectLevel) {
        Config::isSelectLevel = false;
        chosen = Config::currSelectLevel;
    } else {
        Config::GetCurrLevel();
        chosen = Config::currLevel;
    }
    return Config::PlayableLevel(chosen);
}

void GamePlayManager::Start() {
    // The blocker stays up until SetStartPlayingGame takes it down, so the screen takes no taps
    // while the level loads and the views come in.
    SetActive(lockGroup, true);
    isRevive = false;
    const std::pair<PVUIButton*, void (GamePlayManager::*)()> handlers[] = {
        {btnPause, &GamePlayManager::TouchPause},
        {btnUndo, &GamePlayManager::TouchUndo},
        {btnSuggest, &GamePlayManager::TouchSuggest},
        {btnShuffle, &GamePlayManager::TouchShuffle},
        {btnWatchVideo, &GamePlayManager::TouchWatchVideo},
        {btnPigBank, &GamePlayManager::TouchPiggyBank}};
    WireClicks(this, handlers);
    engine().back.Set(eng::BackInput::Level::Screen, [this] {
        // Read before TouchPause changes the state; read afterwards, a press that paused the game
        // would return false.
        const bool wasPlaying = Config::gameState == Game::PLAYING;
        TouchPause();
        return wasPlaying;
    });
    WatchCoveringPopups();
    // In a test the level set from outside is kept, and a stored choice stays unread.
    if (!isTest) level = ChooseLevel();
    if (txtLevel) txtLevel->text = "Level: " + std::to_string(level);
    Config::gameState = Game::START;
    LoadLevelGame();
    InitViews();
    // The level being played (an older level picked in the list is not the unlocked one).
    if (FirebaseManager::instance) FirebaseManager::instance->LogLevelStart(level);
}

eng::Vec3 GamePlayManager::SlotAnchor() const {
    return slotBGTranform ? slotBGTranform->position() : eng::Vec3{};
}

void GamePlayManager::LoadLevelGame() {
    if (level == 0) level = 1;
    // Passed to the loader to learn why a level was turned down; OfferPlayableLevel shows its file
    // and fault.
    LevelLoad refusal;
    levelGame = levelLoader ? levelLoader(engine(), level, refusal) : nullptr;
    if (!levelGame || !GameLevelManager::instance) {
        // Without a level there is nothing to play: the blocker stays and the state stays START.
        LogLine("LoadLevelGame: level ", level, " cannot be played");
        OfferPlayableLevel(refusal);
        return;
    }
    const eng::Vec3 anchor = SlotAnchor();
    LogLine("slotBGTranform: ", anchor.x, ", ", anchor.y, ", ", anchor.z);
    GameLevelManager::instance->InitSlotPosition(anchor);
    if (starGroup) starGroup->InitStarGroup(GameLevelManager::instance->configLevelGame);
    StartCoroutine(InitSlotPositionLater());
}

// Places the slots a second time 0.02 seconds after the load, with the anchor read again, so that
// a footer moved since then still lines up with them. The board is checked again because it may
// have gone during the wait.
eng::Co GamePlayManager::InitSlotPositionLater() {
    co_await eng::WaitForSeconds(0.02f);
    const eng::Vec3 anchor = SlotAnchor();
    LogLine("slotBGTranform: ", anchor.x, ", ", anchor.y, ", ", anchor.z);
    if (GameLevelManager::instance) GameLevelManager::instance->InitSlotPosition(anchor);
}

// ---- display ----------------------------------------------------------------------------------

void GamePlayManager::InitViews() {
    // The parts hidden here are the same ones InitViews_ShowView brings back; a part added to this
    // list must be added there too or it stays hidden.
    for (eng::GameObject* part :
         {ObjectOf(btnPause), ObjectOf(btnUndo), ObjectOf(btnSuggest), ObjectOf(btnShuffle),
          ObjectOf(btnWatchVideo), ObjectOf(btnPigBank), ObjectOf(starGroup), ObjectOf(txtLevel),
          bgFooter})
        SetActive(part, false);
    for (eng::GameObject* bg : {objUndoBG, objSuggestBG, objShuffleBG}) SetActive(bg, true);
    for (Help type : {Help::UNDO, Help::SUGGEST, Help::SHUFFLE}) {
        PVUIButton* button = Booster(type).button;
        if (!button) continue;
        const bool locked = level < UnlockLevel(type);
        button->SetInteractable(!locked);
        // The lambda reads the level, the board and the undo count when it is called, so its
        // answer follows the game. The lock is tested first: on level 1 undo answers "Unlocks at
        // level 2" whatever the row holds. An empty answer means there is no reason to give.
        ButtonLook::SetOffReason(button->gameObject(), [this, type]() -> std::string {
            const int unlock = UnlockLevel(type);
            if (level < unlock) return "Unlocks at level " + std::to_string(unlock);
            // An undo in hand with no tile in the row to take back would do nothing at all (at
            // 0 the tap still offers to buy one).
            const GameLevelManager* board = GameLevelManager::instance;
            if (type == Help::UNDO && board && !board->CheckUndoAvaiable() &&
                Config::GetCount_ItemHelp(Help::UNDO) > 0)
                return NOTHING_TO_UNDO;
            return "";
        });
        if (auto* look = button->gameObject().GetComponent<ButtonItemLockManager>())
            look->ShowButtonItem_Lock(locked);
    }
    SetUpdate_CountItem();
    StartCoroutine(InitViews_ShowView());
}

// Brings the hidden parts back in three groups, at 0.2, 0.5 and 0.7 seconds after InitViews. This
// does not wait for the board, nor the board for this.
eng::Co GamePlayManager::InitViews_ShowView() {
    co_await eng::WaitForSeconds(0.2f);
    if (SoundManager::instance) SoundManager::instance->PlaySound_ShowView();
    popup::Show(bgFooter);
    popup::Show(ObjectOf(btnPigBank));
    popup::Show(ObjectOf(btnUndo));
    co_await eng::WaitForSeconds(0.3f);
    popup::Show(ObjectOf(txtLevel));
    popup::Show(ObjectOf(starGroup));
    popup::Show(ObjectOf(btnSuggest));
    co_await eng::WaitForSeconds(0.2f);
    popup::Show(ObjectOf(btnPause));
    popup::Show(ObjectOf(btnWatchVideo));
    popup::Show(ObjectOf(btnShuffle));
}

// Brings the booster counters in line with the stored counts. A count other than 0 shows its
// number and hides the add sign; 0 hides the number and shows the sign. Nothing here watches the
// stored counts, so code that changes one must call this afterwards.
void GamePlayManager::SetUpdate_CountItem() {
    eng::Log::Write("SetFreeItem_SuccessSetFreeItem_Success");
    for (Help type : {Help::UNDO, Help::SUGGEST, Help::SHUFFLE}) {
        const BoosterParts parts = Booster(type);
        const int count = Config::GetCount_ItemHelp(type);
        if (parts.count) {
            parts.count->text = std::to_string(count);
            parts.count->gameObject().SetActive(true);
        }
        if (parts.add) parts.add->gameObject().SetActive(false);
        if (count == 0) {
            if (parts.add) parts.add->gameObject().SetActive(true);
            if (parts.count) {
                parts.count->gameObject().SetActive(false);
                parts.count->text = "+";
            }
        } else if (parts.button) {
            if (auto* look = parts.button->gameObject().GetComponent<ButtonItemLockManager>())
                look->ShowButtonItem_Lock(level < UnlockLevel(type));
        }
    }
    // One empty booster is enough to keep the counter: counts of 2, 0 and 1 leave it alone, 2, 1
    // and 1 clear it.
    if (Config::GetCount_ItemHelp(Help::UNDO) != 0 &&
        Config::GetCount_ItemHelp(Help::SUGGEST) != 0 &&
        Config::GetCount_ItemHelp(Help::SHUFFLE) != 0)
        Config::countShowFreeItem = 0;
}

void GamePlayManager::SetStartPlayingGame() {
    eng::Log::Write("SetStartPlayingGameSetStartPlayingGame");
    // Set before the steps below, because OpenSpinPopup changes the state to SHOP; set after it,
    // PLAYING would let the game run under the popup.
    Config::gameState = Game::PLAYING;
    if (Config::CheckTutorial_1()) ShowTut1();
    if (Config::CheckTutorial_3()) ShowTut3();
    if (Config::CheckTutorial_4()) ShowTut4();
    const bool spinStepDone = Config::GetTut_Finished(Config::TUT::TUT_TOUCHSPIN_LEVEL5);
    LogLine("SetStartPlayingGame:", level);
    LogLine("SetStartPlayingGame:", spinStepDone ? "True" : "False");
    // Level 5 opens the spin popup by itself one time. The step is marked before the popup opens,
    // so replaying the level does not repeat it; with no spin available it stays unmarked and a
    // later start of level 5 tries again.
    if (level == 5 && !spinStepDone && Config::CheckSpinAvaiable()) {
        Config::SetTut_Finished(Config::TUT::TUT_TOUCHSPIN_LEVEL5);
        OpenSpinPopup();
    }
    SetActive(lockGroup, false);
}

// ---- buttons ----------------------------------------------------------------------------------

void GamePlayManager::TouchPause() {
    eng::Log::Write("GAME PAUSE");
    // In the other states the level has not begun, is over, or is already halted by a popup.
    if (Config::gameState != Game::PLAYING) return;
    // A settled result only waits for its popup: pausing now would open under it.
    if (GameLevelManager::instance && GameLevelManager::instance->IsResultDue()) return;
    Config::gameState = Game::PAUSE;
    if (pausePopup) pausePopup->OpenPausePopup(level);
    HideTut_HandGuide();
}

// Spends an undo only when the board has a tile to take back. With undos in stock but nothing to
// take back, the tap changes neither; with none in stock it offers to buy one, even if the row is
// empty.
void GamePlayManager::TouchUndo() {
    eng::Log::Write("Touch Undo");
    GameLevelManager* board = GameLevelManager::instance;
    const int count = Config::GetCount_ItemHelp(Help::UNDO);
    if (board && board->CheckUndoAvaiable() && count > 0) {
        board->SetUndo();
        Config::SetCount_ItemHelp(Help::UNDO, count - 1);
        SetUpdate_CountItem();
        SetActive(objUndoBG, true);
        if (Config::CheckTutorial_2() && Config::isShowTut2) HideTut2();
        if (FirebaseManager::instance)
            FirebaseManager::instance->LogUsePowerUp(FirebaseManager::POWERUP_UNDO, level);
    } else if (count == 0) {
        OpenBuyItemPopup(Help::UNDO);
    }
    HideTut_HandGuide();
}

// The count is not lowered here, unlike in TouchUndo and TouchShuffle. SetSuggestSuccess lowers it
// in a separate call, so a suggestion costs nothing until that call is made.
void GamePlayManager::TouchSuggest() {
    eng::Log::Write("Touch Suggest");
    if (Config::GetCount_ItemHelp(Help::SUGGEST) < 1) {
        OpenBuyItemPopup(Help::SUGGEST);
    } else {
        if (GameLevelManager::instance) GameLevelManager::instance->SetSuggest();
        if (Config::CheckTutorial_3() && Config::isShowTut3) HideTut3();
        if (FirebaseManager::instance)
            FirebaseManager::instance->LogUsePowerUp(FirebaseManager::POWERUP_HINT, level);
    }
    HideTut_HandGuide();
}

void GamePlayManager::TouchShuffle() {
    eng::Log::Write("Touch Shuffle");
    const int count = Config::GetCount_ItemHelp(Help::SHUFFLE);
    if (count > 0) {
        if (GameLevelManager::instance) GameLevelManager::instance->SetShuffle();
        Config::SetCount_ItemHelp(Help::SHUFFLE, count - 1);
        SetUpdate_CountItem();
        SetActive(objShuffleBG, true);
        if (Config::CheckTutorial_4() && Config::isShowTut4) HideTut4();
        if (FirebaseManager::instance)
            FirebaseManager::instance->LogUsePowerUp(FirebaseManager::POWERUP_SHUFFLE, level);
    } else {
        OpenBuyItemPopup(Help::SHUFFLE);
    }
    HideTut_HandGuide();
}

// Opens the spin popup rather than a video. The state check keeps it from opening over a pause,
// another popup or a settled result.
void GamePlayManager::TouchWatchVideo() {
    if (Config::gameState != Game::PLAYING) return;
    OpenSpinPopup();
    HideTut_HandGuide();
}

void GamePlayManager::TouchPiggyBank() {
    if (Config::gameState != Game::PLAYING) return;
    OpenPiggyBankPopup();
    HideTut_HandGuide();
}

void GamePlayManager::SetSuggestSuccess() {
    Config::SetCount_ItemHelp(Help::SUGGEST, Config::GetCount_ItemHelp(Help::SUGGEST) - 1);
    SetUpdate_CountItem();
    SetActive(objSuggestBG, true);
}

// Called once a booster has been bought or given: the item is already in the stored counts, and
// this only brings the display up to date.
void GamePlayManager::SetFreeItem_Success() {
    Config::countShowFreeItem = 0;
    SetUpdate_CountItem();
}

void GamePlayManager::SetAddScore() {
    if (starGroup) starGroup->AddScore();
}

// ---- popups -----------------------------------------------------------------------------------

void GamePlayManager::OfferPlayableLevel(const LevelLoad& refusal) {
    // The player is told which file was refused and why, and closing plays the nearest level
    // below that can be read (the levels after the last one shipped, or a level file that was
    // refused).
    int playable = level - 1;
    while (playable > 1 && !LoadLevelFile(playable)) --playable;
    // Asked for level 12, with 11 refused and 10 readable, this gives 10. The search stops at
    // level 1 without trying to read it, and a refused level 1 starts the search at 0, which is
    // raised to 1.
    const int target = std::max(playable, 1);
    // The popup is made on first need and kept for later; without its template or its component
    // the screen stays as it is, under the blocker.
    if (!levelUnavailablePopup) {
        if (!engine().HasTemplate(kLevelUnavailableTemplate)) return;
        levelUnavailablePopup =
            engine().Instantiate(kLevelUnavailableTemplate).GetComponent<LevelUnavailablePopup>();
        if (!levelUnavailablePopup) return;
    }
    levelUnavailablePopup->onClose = [this, target] { PlayLevel(target); };
    levelUnavailablePopup->OpenPopup(
        "Level " + std::to_string(level) + " is not available",
        refusal.file.empty() ? std::string() : UnavailableLevelText(refusal.file, refusal.fault));
}

// A popup counts as open only if its parents are active as well, and a null one counts as closed.
bool GamePlayManager::IsOpen(const eng::Component* popup) {
    return popup && popup->gameObject().activeInHierarchy();
}

void GamePlayManager::WatchCoveringPopups() {
    // The topmost reason first: a settled result stays until the scene is left (or a revive
    // hides it), a reward popup says WIN, a pause PAUSE, anything else SHOP.
    const std::pair<eng::Component*, Game> popups[] = {
        {winPopup, Game::WIN},     {losePopup, Game::LOSE},     {rewardPopup, Game::WIN},
        {pausePopup, Game::PAUSE}, {freeItemPopup, Game::SHOP}, {buyItemPopup, Game::SHOP},
        {spinPopup, Game::SHOP},   {chestPopup, Game::SHOP},    {piggyBankPopup, Game::SHOP},
        {shopPopup, Game::SHOP},   {ratePopup, Game::SHOP}};
    // Built afresh on each call, while the component check below keeps a popup from getting a
    // second watch. The popup for unavailable levels is not in the table, so it neither holds the
    // game back nor resumes it.
    covers_.clear();
    for (const auto& [popup, state] : popups) {
        if (!popup) continue;
        if (!popup->gameObject().GetComponent<PopupCoverWatch>())
            popup->gameObject().AddComponent<PopupCoverWatch>();
        covers_.push_back({popup->gameObject().handle(), state});
    }
}

// Gives the first open popup in the order of the table, not the one opened last: with the shop
// open over the pause popup the answer is the pause entry, and with it the state PAUSE.
const GamePlayManager::Cover* GamePlayManager::OpenCover() const {
    // By handle: while the scene is being left the popups may already be gone.
    for (const Cover& cover : covers_)
        if (const eng::GameObject* go = engine().Resolve(cover.popup);
            go && go->activeInHierarchy())
            return &cover;
    return nullptr;
}

bool GamePlayManager::IsCovered() const {
    return OpenCover() != nullptr;
}

// Asks for play to go on. With nothing open it does so at once; otherwise the wish is kept, and
// each watched popup that closes tries again.
void GamePlayManager::ResumeWhenUncovered() {
    resumeWanted_ = true;
    PopupClosed();
}

// Closing a popup resumes nothing unless a resume was asked for, so a lost game stays lost when
// the shop over it closes. After a revive the lose popup is still open, so the first call leaves
// the state at LOSE; when that popup has gone, the next call finds no cover and sets PLAYING.
void GamePlayManager::PopupClosed() {
    if (!resumeWanted_) return;
    if (const Cover* cover = OpenCover()) {
        Config::gameState = cover->state;
        return;
    }
    resumeWanted_ = false;
    Config::gameState = Game::PLAYING;
}

void GamePlayManager::OpenSpinPopup() {
    Config::gameState = Game::SHOP;
    if (spinPopup) spinPopup->OpenSpinPopup();
}

void GamePlayManager::OpenPiggyBankPopup() {
    Config::gameState = Game::SHOP;
    if (piggyBankPopup) piggyBankPopup->OpenPiggyBank();
}

void GamePlayManager::OpenBuyItemPopup(Help type) {
    Config::gameState = Game::SHOP;
    if (buyItemPopup) buyItemPopup->OpenBuyItemPopup(type);
}

void GamePlayManager::OpenFreeItemPopup(Help type) {
    Config::gameState = Game::SHOP;
    if (freeItemPopup) freeItemPopup->OpenFreeItemPopup(type);
}

// Leaves the state as it is, unlike the popups above, because the shop can open on top of one of
// them: from BuyItemPopup the state is SHOP already.
void GamePlayManager::OpenShopPopup() {
    if (shopPopup) shopPopup->OpenPopup();
}

void GamePlayManager::OpenRewardPopup(const std::vector<ConfigItemShopData>& list,
                                      bool isShowCollectx2) {
    Config::gameState = Game::WIN;
    LogLine("OpenRewardPopup:", list.size());
    if (rewardPopup) rewardPopup->OpenRewardPopup(list, isShowCollectx2);
}

void GamePlayManager::OpenChestPopup(bool isFullStar) {
    if (chestPopup) chestPopup->OpenChestPopup(isFullStar);
}

void GamePlayManager::CloseChestPopup() {}

void GamePlayManager::OpenRatePopup() {
    StartCoroutine(OpenRatePopupLater());
}

eng::Co GamePlayManager::OpenRatePopupLater() {
    co_await eng::WaitForSeconds(0.5f);
    if (ratePopup) ratePopup->OpenRatePopup();
}

void GamePlayManager::SetUnPause() {
    ResumeWhenUncovered();
}

void GamePlayManager::CloseShopSucces() {
    ResumeWhenUncovered();
}

void GamePlayManager::SetRewardPpopup_Finished() {
    ResumeWhenUncovered();
}

// ---- results ----------------------------------------------------------------------------------

void GamePlayManager::SetGameWin() {
    // In the WIN state a further call does nothing, which keeps one win from being logged and
    // stored twice.
    if (Config::gameState == Game::WIN) return;
    if (FirebaseManager::instance) FirebaseManager::instance->LogLevelWin(level);
    SetFinishedGame();
    resumeWanted_ = false;  // a settled result never resumes by itself
    Config::gameState = Game::WIN;
    const int star = starGroup ? starGroup->currStar : 0;
    int coins = 0;
    if (GameLevelManager::instance) {
        const auto& values = GameLevelManager::instance->configLevelGame.listRewards_CoinValue;
        // The list is indexed by the number of stars, starting at none: with values 10, 20 and 30,
        // two stars pay 30. A number of stars beyond the list pays 0.
        if (star >= 0 && static_cast<size_t>(star) < values.size())
            coins = values[static_cast<size_t>(star)];
    }
    {
        Config::Transaction transaction;  // the win's record and the next level, stored as one
        if (winPopup) winPopup->ShowWinPopup(level, star, coins);
        Config::SetCurrLevel(level + 1);
    }
    MatchFeedback::Win();
    Config::currSelectLevel = Config::currLevel;
    // Asks on every fifth level from 15 on until GetRate says it is done: 15 and 20 qualify, 10
    // and 17 do not.
    if (level >= 15 && level % 5 == 0 && !Config::GetRate()) OpenRatePopup();
}

void GamePlayManager::SetGameLose() {
    if (Config::gameState == Game::LOSE) return;
    if (FirebaseManager::instance) FirebaseManager::instance->LogLevelLose(level);
    SetFinishedGame();
    resumeWanted_ = false;  // only a revive resumes
    Config::gameState = Game::LOSE;
    // The popup learns whether this run has already been revived; the flag is cleared only when
    // the scene starts again.
    if (losePopup) losePopup->ShowLosePopup(level, isRevive);
}

// Stops the screen's buttons once the result is settled. Only SetRevive_Success turns them on
// again within the same scene.
void GamePlayManager::SetFinishedGame() {
    for (PVUIButton* b : {btnPause, btnPigBank, btnWatchVideo, btnShuffle, btnUndo, btnSuggest})
        SetInteractable(b, false);
}

void GamePlayManager::SetRevive_Success() {
    isRevive = true;
    if (starGroup) starGroup->Revive_InitStarGroup();
    // Play goes on once the lose popup (still hiding now) and anything over it have gone.
    ResumeWhenUncovered();
    for (PVUIButton* b : {btnPause, btnPigBank, btnWatchVideo}) SetInteractable(b, true);
    // A booster still locked on this level stays locked after the revive.
    for (Help type : {Help::SHUFFLE, Help::UNDO, Help::SUGGEST})
        SetInteractable(Booster(type).button, level >= UnlockLevel(type));
}

// Sets no chosen level, so after the reload ChooseLevel takes the stored one, which SetGameWin has
// set to the level after the one won.
void GamePlayManager::SetNextGame() {
    engine().LoadScene("Play");
}

void GamePlayManager::SetReplayGame() {
    // The level being played, also when it is not the stored one (an older level picked in the
    // list, or the last level played again).
    PlayLevel(level);
}

// The choice has to be stored before the scene loads, since the new screen reads it in ChooseLevel
// during Start.
void GamePlayManager::PlayLevel(int levelToPlay) {
    Config::isSelectLevel = true;
    Config::currSelectLevel = levelToPlay;
    engine().LoadScene("Play");
}

// A build without a menu scene starts the play scene again instead.
void GamePlayManager::SetHomeGame() {
    engine().LoadScene(engine().HasScene("Menu") ? "Menu" : "Play");
}

// ---- tutorials --------------------------------------------------------------------------------

void GamePlayManager::ShowTut1() {
    SetActive(tut1Obj, true);
    if (GameLevelManager::instance) GameLevelManager::instance->ShowTut1_HandGuild();
}

void GamePlayManager::HideTut1() {
    SetActive(tut1Obj, false);
    Config::SetTut_1_Finished();
}

// A booster tutorial raises its button above the overlay; ending it puts the button back where
// it was. It needs its button: without one the tiles would stay locked for good.
bool GamePlayManager::RaiseBoosterTutorial(bool& flag, PVUIButton* button, int& home,
                                           eng::GameObject* overlay) {
    if (!button) return false;
    flag = true;
    eng::Transform& t = button->transform();
    // Remembered on the first raise only. By a second raise the button is already last among its
    // siblings, and storing that place would lose the real one. A value of -1 means no place is
    // stored.
    if (home < 0) home = t.GetSiblingIndex();
    t.SetAsLastSibling();
    SetActive(overlay, true);
    return true;
}

void GamePlayManager::LowerBoosterTutorial(bool& flag, PVUIButton* button, int& home,
                                           eng::GameObject* overlay) {
    SetActive(overlay, false);
    if (button && home >= 0) button->transform().SetSiblingIndex(home);
    // Forgetting the place lets a later raise store a new one and makes a second lowering leave
    // the button where it is.
    home = -1;
    flag = false;
}

// One hand object serves the tutorials and the idle hint: it is made on first need and then moved
// from button to button. It takes the button's x and y with z at 0, or the origin when there is no
// button.
void GamePlayManager::ShowButtonHand(PVUIButton* button) {
    if (!handGuild) handGuild = &CreateHand(engine(), "HandGuide2", &transform());
    const eng::Vec3 p = button ? button->transform().position() : eng::Vec3{};
    handGuild->transform().SetPosition({p.x, p.y, 0});
    if (button) {  // and stays on it when a resize moves the button
        auto* stay = handGuild->GetComponent<StayOver>();
        (stay ? *stay : handGuild->AddComponent<StayOver>()).SetTarget(button->gameObject());
    }
}

// A tile tap turned away by a booster's tutorial: the hand points at the booster again (a pause
// may have taken it) and the instruction bobs, so the tap does not go unanswered.
void GamePlayManager::RemindBoosterTutorial() {
    const struct {
        bool shown;
        PVUIButton* button;
        eng::GameObject* overlay;
    } tutorials[] = {{Config::CheckTutorial_2() && Config::isShowTut2, btnUndo, tut2Obj},
                     {Config::CheckTutorial_3() && Config::isShowTut3, btnSuggest, tut3Obj},
                     {Config::CheckTutorial_4() && Config::isShowTut4, btnShuffle, tut4Obj}};
    // Only the first tutorial found showing is answered; the rest of the table is not looked at.
    for (const auto& t : tutorials) {
        if (!t.shown) continue;
        ShowButtonHand(t.button);
        if (eng::Transform* plate =
                t.overlay ? t.overlay->transform().Find("Instruction") : nullptr) {
            // Ends a bob still running on the plate, so that quick taps do not stack one punch on
            // another.
            engine().tweens().Kill(*plate, true);
            engine().tweens().PunchScale(*plate, {0.08f, 0.08f, 0}, 0.35f, 4, 1);
        }
        return;
    }
}

void GamePlayManager::ShowTut2() {
    // The hand comes only if the button could be raised; without the button no tutorial starts and
    // the flag stays as it was.
    if (RaiseBoosterTutorial(Config::isShowTut2, btnUndo, undoHome_, tut2Obj)) ShowTut2_HandGuild();
}

void GamePlayManager::ShowTut2_HandGuild() {
    ShowButtonHand(btnUndo);
}

void GamePlayManager::HideTut2() {
    // Removes the hand without restarting the idle clock, which HideTut3 and HideTut4 do through
    // HideTut_HandGuide; TouchUndo makes that call itself before it returns.
    if (handGuild) engine().Destroy(*handGuild);
    handGuild = nullptr;
    LowerBoosterTutorial(Config::isShowTut2, btnUndo, undoHome_, tut2Obj);
    Config::SetTut_2_Finished();
}

void GamePlayManager::ShowTut3() {
    if (RaiseBoosterTutorial(Config::isShowTut3, btnSuggest, suggestHome_, tut3Obj))
        ShowTut3_HandGuild();
}

void GamePlayManager::ShowTut3_HandGuild() {
    ShowButtonHand(btnSuggest);
}

void GamePlayManager::HideTut3() {
    HideTut_HandGuide();
    LowerBoosterTutorial(Config::isShowTut3, btnSuggest, suggestHome_, tut3Obj);
    Config::SetTut_3_Finished();
}

void GamePlayManager::ShowTut4() {
    if (RaiseBoosterTutorial(Config::isShowTut4, btnShuffle, shuffleHome_, tut4Obj))
        ShowTut4_HandGuild();
}

void GamePlayManager::ShowTut4_HandGuild() {
    ShowButtonHand(btnShuffle);
}

void GamePlayManager::HideTut4() {
    HideTut_HandGuide();
    LowerBoosterTutorial(Config::isShowTut4, btnShuffle, shuffleHome_, tut4Obj);
    Config::SetTut_4_Finished();
}

// ---- idle hand --------------------------------------------------------------------------------

void GamePlayManager::Update() {
    // Idle time adds up only during play, from level 5 on, and stops once a hint has been tried.
    // Time spent in a popup is not counted, but what was gathered before it is kept.
    if (Config::gameState != Game::PLAYING || level < 5 || isShowAutoSuggest_Shuffle) return;
    timeAutoSuggest_Shuffle += engine().time.deltaTime;
    if (timeAutoSuggest_Shuffle >= Config::AUTO_TIME_TO_SUGGEST_SHUFFLE) ShowAutoSuggest_Shuffle();
}

void GamePlayManager::ShowAutoSuggest_Shuffle() {
    timeAutoSuggest_Shuffle = 0;
    // Set before the checks below, so each idle spell gets one try: if a popup is open no hand
    // appears, and the clock stays stopped until ResetTimeAutoSuggest clears the flag.
    isShowAutoSuggest_Shuffle = true;
    if (IsOpen(spinPopup) || IsOpen(piggyBankPopup) || IsOpen(freeItemPopup) || IsOpen(shopPopup))
        return;
    GameLevelManager* board = GameLevelManager::instance;
    // Suggest comes first if the board has a suggestion and one is in stock, then shuffle if one
    // is in stock. Failing both, the hand points at suggest again, where a tap with none in stock
    // offers to buy one. These calls only place the hand; they start no tutorial.
    if (board && board->CheckSuggestAvaiable() && Config::GetCount_ItemHelp(Help::SUGGEST) >= 1)
        ShowTut3_HandGuild();
    else if (Config::GetCount_ItemHelp(Help::SHUFFLE) >= 1)
        ShowTut4_HandGuild();
    else
        ShowTut3_HandGuild();
}

void GamePlayManager::HideTut_HandGuide() {
    if (handGuild) engine().Destroy(*handGuild);
    // The pointer must be cleared along with the object, since ShowButtonHand makes a new hand
    // only when it is null.
    handGuild = nullptr;
    ResetTimeAutoSuggest();
}

// Starts a new idle spell: the clock goes back to 0 and the next hint is allowed again. Button
// taps get here through HideTut_HandGuide, even when no hand was showing.
void GamePlayManager::ResetTimeAutoSuggest() {
    timeAutoSuggest_Shuffle = 0;
    isShowAutoSuggest_Shuffle = false;
}
