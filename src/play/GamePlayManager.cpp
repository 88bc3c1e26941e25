#include "play/GamePlayManager.h"

#include <string>

#include "board/GameLevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "play/StarGroup.h"
#include "progress/Config.h"

GamePlayManager* GamePlayManager::instance = nullptr;

void GamePlayManager::Awake() {
    instance = this;
    Config::playingLevelProvider = [] { return instance ? instance->level : 0; };
}

void GamePlayManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    Config::playingLevelProvider = nullptr;
}

int GamePlayManager::ChooseLevel() {
    int chosen;
    if (Config::isSelectLevel) {
        Config::isSelectLevel = false;
        chosen = Config::currSelectLevel;
    } else {
        Config::GetCurrLevel();
        chosen = Config::currLevel;
    }
    if (chosen > Config::MAX_LEVEL) chosen = Config::MAX_LEVEL;
    if (chosen <= 0) chosen = 1;
    return chosen;
}

void GamePlayManager::Start() {
    if (lockGroup) lockGroup->SetActive(true);
    isRevive = false;
    if (!isTest) level = ChooseLevel();
    if (txtLevel) txtLevel->text = "Level: " + std::to_string(level);
    Config::gameState = Config::GAME_STATE::START;
    LoadLevelGame();
}

eng::Vec3 GamePlayManager::SlotAnchor() const {
    return slotBGTranform ? slotBGTranform->position() : eng::Vec3{};
}

void GamePlayManager::LoadLevelGame() {
    if (level == 0) level = 1;
    levelGame = levelLoader ? levelLoader(engine(), level) : nullptr;
    if (!levelGame || !GameLevelManager::instance) {
        // Without a level there is nothing to play: the blocker stays and the state stays START.
        eng::LogLine("LoadLevelGame: level ", level, " cannot be played");
        return;
    }
    const eng::Vec3 anchor = SlotAnchor();
    eng::LogLine("slotBGTranform: ", anchor.x, ", ", anchor.y, ", ", anchor.z);
    GameLevelManager::instance->InitSlotPosition(anchor);
    if (starGroup) starGroup->InitStarGroup(GameLevelManager::instance->configLevelGame);
    StartCoroutine(InitSlotPositionLater());
}

eng::Co GamePlayManager::InitSlotPositionLater() {
    co_await eng::WaitForSeconds(0.02f);
    const eng::Vec3 anchor = SlotAnchor();
    eng::LogLine("slotBGTranform: ", anchor.x, ", ", anchor.y, ", ", anchor.z);
    if (GameLevelManager::instance) GameLevelManager::instance->InitSlotPosition(anchor);
}

void GamePlayManager::SetStartPlayingGame() {
    eng::Log::Write("SetStartPlayingGameSetStartPlayingGame");
    Config::gameState = Config::GAME_STATE::PLAYING;
    if (Config::CheckTutorial_1()) ShowTut1();
    eng::LogLine("SetStartPlayingGame:", level);
    if (lockGroup) lockGroup->SetActive(false);
}

void GamePlayManager::SetGameWin() {
    if (Config::gameState == Config::GAME_STATE::WIN) return;
    Config::gameState = Config::GAME_STATE::WIN;
    Config::SetCurrLevel(level + 1);
    Config::currSelectLevel = Config::currLevel;
    ShowResult("You win!", "Next", &GamePlayManager::SetNextGame);
}

void GamePlayManager::SetGameLose() {
    if (Config::gameState == Config::GAME_STATE::LOSE) return;
    Config::gameState = Config::GAME_STATE::LOSE;
    ShowResult("You lose!", "Retry", &GamePlayManager::SetReplayGame);
}

void GamePlayManager::ShowResult(const char* text, const char* button,
                                 void (GamePlayManager::*action)()) {
    if (!objResultBanner) return;
    if (txtResult) txtResult->text = text;
    if (txtResultButton) txtResultButton->text = button;
    if (btnResult) {
        btnResult->onClick.RemoveAllListeners();
        btnResult->onClick.AddListener([this, action] { (this->*action)(); });
    }
    objResultBanner->SetActive(true);
}

void GamePlayManager::SetNextGame() {
    engine().LoadScene("Play");
}

void GamePlayManager::SetReplayGame() {
    engine().LoadScene("Play");
}

void GamePlayManager::HideTut_HandGuide() {
    if (handGuild) engine().Destroy(*handGuild);
    handGuild = nullptr;
    timeAutoSuggest_Shuffle = 0;
    isShowAutoSuggest_Shuffle = false;
}

void GamePlayManager::ShowTut1() {
    if (tut1Obj) tut1Obj->SetActive(true);
    if (GameLevelManager::instance) GameLevelManager::instance->ShowTut1_HandGuild();
}

void GamePlayManager::HideTut1() {
    if (tut1Obj) tut1Obj->SetActive(false);
    Config::SetTut_1_Finished();
}
