/*
 * Prepares a run in a fixed order: Config is reset and bound to the preferences store, the
 * player's values are loaded, then the level source, the random seed and the scenes are set up.
 * Loading comes after binding because it reads stored values through Config.
 */
#include "shell/GameBoot.h"

#include "layout/GameScenes.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "progress/Config.h"

GameBoot::GameBoot(eng::Engine& engine, const GameBootOptions& options)
    : dataDir_(eng::DataDir::Resolve(options.dataDir)),
      prefs_(std::make_unique<eng::PrefsStore>(dataDir_)) {
    Config::ResetRunTimeState();
    Config::Bind(prefs_.get());
    LoadPlayerState();
    if (options.levelsDir) eng::Resources::SetOverride("NewLevel/", options.levelsDir->string());
    seed_ = options.seed ? *options.seed : static_cast<uint64_t>(eng::Clock::NowUnixSeconds());
    eng::Random::Seed(seed_);
    RegisterGameScenes(engine);
}

GameBoot::~GameBoot() {
    // Config was given a raw pointer to the store owned here, so it is detached before prefs_ is
    // destroyed.
    Config::Bind(nullptr);
}

void LoadPlayerState() {
    Config::GetSound();
    Config::GetMusic();
    Config::currCoin = Config::GetCoin();
    Config::GetCurrLevel();
    Config::currPiggyBankCoin = Config::GetPiggyBank();
    Config::GetLevelStar();
}
