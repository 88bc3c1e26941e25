/*
 * Brings up the analytics and messaging client in stages and passes game events to it. Start asks
 * for a dependency check, Update pumps the client so that its answers arrive, and an Available
 * status leads to InitializeFirebase, which sets firebaseInitialized and then invokes
 * onAnalyticsReady. The event methods build a name and parameters and go through Send, which drops
 * events until that flag is set.
 */
#include "services/FirebaseManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

using eng::LogLine;

eng::Event<> FirebaseManager::onAnalyticsReady;

void FirebaseManager::Awake() {
    if (instance != this) return;  // a later copy: the first one stays the gateway
    engine().DontDestroyOnLoad(gameObject());
}

void FirebaseManager::Start() {
    client_ = eng::AnalyticsClient::Current();
    // With no client the start-up ends here: Update has nothing to pump and Send returns early, so
    // callers need no check of their own.
    if (!client_) {
        eng::Log::Write("Could not resolve all Firebase dependencies: no client");
        return;
    }
    client_->CheckAndFixDependenciesAsync(
        [this](eng::DependencyStatus status) { OnDependencies(status); });
}

void FirebaseManager::Update() {
    // The client's answers continue here, on the main thread.
    if (client_) client_->Pump(engine().time.realtimeSinceStartup);
}

// Any status but Available is only logged; the flag is not set, and there is no retry here.
void FirebaseManager::OnDependencies(eng::DependencyStatus status) {
    if (status == eng::DependencyStatus::Available) {
        InitializeFirebase();
        return;
    }
    LogLine("Could not resolve all Firebase dependencies: ", eng::ToString(status));
}

void FirebaseManager::InitializeFirebase() {
    eng::Log::Write("Enabling data collection.");
    client_->SetAnalyticsCollectionEnabled(true);
    // Set before onAnalyticsReady is invoked, so that a listener can send events from within its
    // handler.
    firebaseInitialized = true;
    client_->SetMessageReceived([this](const std::string& sender, const eng::PushMessage& m) {
        OnMessageReceived(sender, m);
    });
    client_->SetTokenReceived([this](const std::string& sender, const std::string& token) {
        OnTokenReceived(sender, token);
    });
    eng::Log::Write("Firebase Messaging Initialized");
    // The permission answer is only logged, and onAnalyticsReady does not wait for it.
    client_->RequestPermissionAsync([this](const eng::AnalyticsTask& task) {
        LogTaskCompletion(task, "RequestPermissionAsync");
    });
    onAnalyticsReady.Invoke();
}

// Returns true only for a completed task. A running one logs nothing and falls through to the
// final false.
bool FirebaseManager::LogTaskCompletion(const eng::AnalyticsTask& task,
                                        const std::string& operation) {
    using State = eng::AnalyticsTask::State;
    switch (task.state) {
        case State::Canceled:
            eng::Log::Write(operation + " canceled.");
            return false;
        case State::Faulted:
            eng::Log::Write(operation + " encounted an error.");
            // A service error gets its code in front, so code X with message m is logged as
            // "Error.X: m"; other failures log the message alone.
            for (const auto& failure : task.failures)
                eng::Log::Write(
                    (failure.isServiceError ? "Error." + failure.errorCode + ": " : std::string()) +
                    failure.message);
            return false;
        case State::Completed:
            eng::Log::Write(operation + " completed");
            return true;
        case State::Running:
            break;
    }
    return false;
}

void FirebaseManager::OnMessageReceived(const std::string&, const eng::PushMessage& message) {
    eng::Log::Write("Received a new message");
    // The notification is optional, and so is the channel id inside it, so each is tested before
    // it is read.
    if (const auto& n = message.notification) {
        eng::Log::Write("title: " + n->title);
        eng::Log::Write("body: " + n->body);
        if (n->androidChannelId) eng::Log::Write("android channel_id: " + *n->androidChannelId);
    }
    if (!message.from.empty()) eng::Log::Write("from: " + message.from);
    if (message.link) eng::Log::Write("link: " + *message.link);
    if (!message.data.empty()) {
        eng::Log::Write("data:");
        for (const auto& [key, value] : message.data) eng::Log::Write("  " + key + ": " + value);
    }
}

void FirebaseManager::OnTokenReceived(const std::string&, const std::string&) {
    // A registration token identifies the device to the push service: never logged.
    eng::Log::Write("Received Registration Token: ");
}

void FirebaseManager::Send(const std::string& name,
                           const std::vector<eng::AnalyticsParameter>& parameters) {
    if (!firebaseInitialized || !client_) return;
    client_->LogEvent(name, parameters);
}

// Builds names such as "Lv_12_S". Above kLevelPlusFrom the distance is sent as well: three levels
// past it gives Plus = 3, while kLevelPlusFrom itself sends no parameter.
void FirebaseManager::LogLevelEvent(int level, const char* suffix) {
    // Send makes the same check; testing here avoids building a name and list that would be
    // dropped.
    if (!firebaseInitialized) return;
    std::vector<eng::AnalyticsParameter> params;
    if (level > kLevelPlusFrom) params.push_back({"Plus", int64_t{level - kLevelPlusFrom}});
    Send("Lv_" + std::to_string(level) + suffix, params);
}

void FirebaseManager::LogLevelStart(int level) {
    LogLevelEvent(level, "_S");
}

void FirebaseManager::LogLevelWin(int level) {
    LogLevelEvent(level, "_W");
}

void FirebaseManager::LogLevelLose(int level) {
    LogLevelEvent(level, "_F");
}

void FirebaseManager::LogShowInter(int curentLevel) {
    // The key goes out spelled exactly like this, here and in LogUsePowerUp; a changed spelling
    // would count as a different parameter in the reports.
    Send("Ads_Inter", {{"CurentLevel", int64_t{curentLevel}}});
}

void FirebaseManager::LogShowReward(const std::string& type) {
    Send("Ads_Reward", {{"Type", type}});
}

// Sends no parameters, so the type appears only in the event from LogShowReward.
void FirebaseManager::LogRewarded() {
    Send("Ads_Rewarded", {});
}

// The type becomes part of the event name, unlike in LogShowReward, so each type is a separate
// event and must use characters that Firebase accepts in names: letters, digits and underscores.
void FirebaseManager::LogUsePowerUp(const std::string& type, int curentLevel) {
    Send("PowerUp_" + type, {{"CurentLevel", int64_t{curentLevel}}});
}
