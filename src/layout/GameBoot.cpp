/*
 * Starts the game's services in a fixed order: data directory, saved preferences and analytics,
 * then the player's state, prizes still owed, the random seed and the scenes. Messages raised on
 * the way collect in a shared list, which is shown once a scene with a notification popup is
 * loaded. The destructor detaches the global pointers to objects that the boot owns.
 */
#include "layout/GameBoot.h"

#include "layout/GameScenes.h"
#include "platform/AnalyticsClient.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/DataFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "progress/Config.h"
#include "services/NotificationPopup.h"

namespace {

// Shows every waiting notice when a scene can, keeping them otherwise.
void ShowNotices(std::vector<std::string>& notices) {
    if (!NotificationPopup::instance) return;
    for (const std::string& text : notices) NotificationPopup::instance->AddNotification(text);
    notices.clear();
}

// "Uncollected reward added:\n+150 Coins, +1 Hint".
std::string PaidNotice(const std::vector<ConfigItemShopData>& paid) {
    std::string text = "Uncollected reward added:\n";
    for (size_t i = 0; i < paid.size(); ++i) {
        static constexpr const char* kNames[] = {"Coins", "Undo", "Hint", "Shuffle"};
        // The unsigned cast turns a negative type into a huge number, so the one upper bound check
        // below covers both ends; a type outside the table shows its count without a name.
        const auto type = static_cast<size_t>(paid[i].shopItemType);
        text += (i ? ", +" : "+") + std::to_string(paid[i].countItem) + " " +
                (type < std::size(kNames) ? kNames[type] : "");
    }
    return text;
}

}  // namespace

// The comma expression runs IgnoreFileSizeSignal first and then yields the resolved directory, so
// the signal is dealt with before the store and the analytics file are set up.
GameBoot::GameBoot(eng::Engine& engine, const GameBootOptions& options)
    : dataDir_((eng::IgnoreFileSizeSignal(), eng::DataDir::Resolve(options.dataDir))),
      prefs_(std::make_unique<eng::PrefsStore>(dataDir_)),
      analytics_(std::make_unique<eng::LocalAnalyticsClient>(
          std::make_unique<eng::FileEventSink>(dataDir_ / "analytics.jsonl"))),
      notices_(std::make_shared<std::vector<std::string>>()) {
    if (!prefs_->MovedAside().empty())
        notices_->push_back("Saved progress could not be read.\nThe old file is kept as\n" +
                            prefs_->MovedAside().filename().string());
    if (!prefs_->SaveProblem().empty()) notices_->push_back("Progress cannot be saved");
    // The callbacks hold their own share of the list, so it stays valid for as long as either of
    // them exists, even after the boot is gone.
    prefs_->OnSaveProblem([notices = notices_](const std::string&) {
        notices->push_back("Progress cannot be saved");
        ShowNotices(*notices);
    });
    engine.onSceneLoaded.push_back([notices = notices_](eng::Engine&) { ShowNotices(*notices); });
    // Changes that could not be stored (another program held the file) are tried again while
    // nothing changes (the boot outlives the engine's frames).
    engine.beforeUpdate.push_back([prefs = prefs_.get()](eng::Engine& e) {
        prefs->RetryUnsaved(e.time.realtimeSinceStartup);
    });
    eng::AnalyticsClient::SetCurrent(analytics_.get());
    Config::ResetRunTimeState();
    // The store is bound before the player's state is loaded and before owed prizes are paid.
    Config::Bind(prefs_.get());
    LoadPlayerState();
    // A prize shown but not collected when the game last ended is paid now, once.
    if (const auto paid = Config::PayPendingReward(); !paid.empty()) {
        eng::ReportLine("Reward: paid the prizes still owed from the last run");
        notices_->push_back(PaidNotice(paid));
    }
    if (options.levelsDir) eng::Resources::SetOverride("NewLevel/", options.levelsDir->string());
    // The option itself is tested, not its value, so a given seed of 0 is used. Without one, two
    // starts within the same second get the same seed.
    seed_ = options.seed ? *options.seed : static_cast<uint64_t>(eng::Clock::NowUnixSeconds());
    eng::Random::Seed(seed_);
    RegisterGameScenes(engine);
}

void GameBoot::Notify(const std::string& text) {
    // Queued before showing, so the text comes after older waiting notices and is kept if no popup
    // exists yet.
    notices_->push_back(text);
    ShowNotices(*notices_);
}

GameBoot::~GameBoot() {
    // Members are destroyed after this body, so Config lets go of the store while it still exists.
    Config::Bind(nullptr);
    // Cleared only if it is still this boot's client; one set since then stays in place.
    if (eng::AnalyticsClient::Current() == analytics_.get())
        eng::AnalyticsClient::SetCurrent(nullptr);
}
