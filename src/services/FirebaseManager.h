#pragma once
// FirebaseManager: the game's one gateway to the analytics and push-messaging client. It sends
// the game's small, fixed vocabulary of events, logs push messages and registration tokens, and
// raises onAnalyticsReady once the client has started (the loading screen then goes on to the
// menu). It is created in the start scene and survives every scene load.
//
// Every event is dropped (not queued) until the client's dependency check has answered
// "available"; after a failed check the run goes on without analytics.
//
//   LogLevelStart/Win/Lose(level)   "Lv_<level>_S" / "_W" / "_F"; from level 381 on with the
//                                   integer "Plus" = level - 380 (the name keeps the full level)
//   LogShowInter(level)             "Ads_Inter", integer "CurentLevel"
//   LogShowReward(type)             "Ads_Reward", text "Type" (the placement name)
//   LogRewarded()                   "Ads_Rewarded"
//   LogUsePowerUp(type, level)      "PowerUp_<type>", integer "CurentLevel"
#include <string>

#include "platform/AnalyticsClient.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"

class FirebaseManager : public eng::Singleton<FirebaseManager, eng::Claim::AwakeFirst> {
  public:
    bool firebaseInitialized = false;

    // Raised once the client has started and collects events.
    static eng::Event<> onAnalyticsReady;

    static constexpr const char* POWERUP_UNDO = "Undo";
    static constexpr const char* POWERUP_HINT = "Hint";
    static constexpr const char* POWERUP_SHUFFLE = "Shuffle";
    // Levels above this one carry the "Plus" parameter.
    static constexpr int kLevelPlusFrom = 380;

    void LogLevelStart(int level);
    void LogLevelWin(int level);
    void LogLevelLose(int level);
    void LogShowInter(int curentLevel);
    void LogShowReward(const std::string& type);
    void LogRewarded();
    void LogUsePowerUp(const std::string& type, int curentLevel);

    // How an asynchronous client task ended, as log lines; true only when it completed.
    bool LogTaskCompletion(const eng::AnalyticsTask& task, const std::string& operation);
    void OnMessageReceived(const std::string& sender, const eng::PushMessage& message);
    // Records that a token arrived; the token itself is never written anywhere.
    void OnTokenReceived(const std::string& sender, const std::string& token);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void OnDependencies(eng::DependencyStatus status);
    void InitializeFirebase();
    void LogLevelEvent(int level, const char* suffix);
    void Send(const std::string& name, const std::vector<eng::AnalyticsParameter>& parameters);
    eng::AnalyticsClient* client_ = nullptr;
};
