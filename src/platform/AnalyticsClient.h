#pragma once
// The analytics and push-messaging client the game's analytics gateway talks to: a dependency
// check, the collection switch, events with integer and text parameters, push message and
// registration token callbacks, and the notification permission request. Asynchronous answers
// are held until Pump, which the main thread calls once a frame, so they always continue there.
//
// LocalAnalyticsClient is the desktop's (and the tests') client: it writes every event as one
// JSON line to an EventSink (the data directory's analytics.jsonl on the desktop; another store
// elsewhere) and lets tests decide how the dependency check ends and inject push messages.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, std::string> value;
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther
};
const char* ToString(DependencyStatus status);

// How an asynchronous client task ended.
struct AnalyticsTask {
    enum class State { Running, Completed, Canceled, Faulted };
    struct Failure {
        bool isServiceError = false;  // the client's own error type, with an error-code name
        std::string errorCode;
        std::string message;
    };
    State state = State::Completed;
    std::vector<Failure> failures;  // already flattened, in order
};

struct PushNotification {
    std::string title, body;
    std::optional<std::string> androidChannelId;  // present with Android-specific parameters
};

struct PushMessage {
    std::optional<PushNotification> notification;
    std::string from;
    std::optional<std::string> link;
    std::vector<std::pair<std::string, std::string>> data;  // in the order the client lists it
};

class AnalyticsClient {
  public:
    using MessageHandler = std::function<void(const std::string& sender, const PushMessage&)>;
    using TokenHandler = std::function<void(const std::string& sender, const std::string& token)>;

    virtual ~AnalyticsClient() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool on) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetMessageReceived(MessageHandler handler) = 0;
    virtual void SetTokenReceived(TokenHandler handler) = 0;
    virtual void RequestPermissionAsync(std::function<void(const AnalyticsTask&)> done) = 0;
    // Delivers the answers that are due by `realtime` (seconds of the engine's real time).
    virtual void Pump(double realtime) = 0;

    // The client of this run (null: none, every use is skipped).
    static AnalyticsClient* Current();
    static void SetCurrent(AnalyticsClient* client);
};

// Where the local client's event lines go.
class EventSink {
  public:
    virtual ~EventSink() = default;
    virtual void Append(const std::string& line) = 0;
};

// Appends each line to a file, flushed at once; a file that cannot be written is reported once
// and its events are dropped (the game runs on).
class FileEventSink : public EventSink {
  public:
    explicit FileEventSink(std::filesystem::path file) : file_(std::move(file)) {}
    void Append(const std::string& line) override;
    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    bool reported_ = false;
};

class LocalAnalyticsClient : public AnalyticsClient {
  public:
    explicit LocalAnalyticsClient(std::unique_ptr<EventSink> sink);

    // How and when the dependency check answers: real seconds from the first pump after it was
    // asked (on the desktop a stand-in for the service's start-up time).
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    double checkDelay = 1.0;
    // How the permission request ends.
    AnalyticsTask permissionResult;
    // Sees every event that was sent (the headless driver lists them).
    std::function<void(const std::string& name, const std::vector<AnalyticsParameter>&)> onEvent;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool on) override { collection_ = on; }
    bool collectionEnabled() const { return collection_; }
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void SetMessageReceived(MessageHandler handler) override { onMessage_ = std::move(handler); }
    void SetTokenReceived(TokenHandler handler) override { onToken_ = std::move(handler); }
    void RequestPermissionAsync(std::function<void(const AnalyticsTask&)> done) override;
    void Pump(double realtime) override;

    // Delivered at the next Pump to the handlers subscribed then (none: dropped).
    void InjectMessage(std::string sender, PushMessage message);
    void InjectToken(std::string sender, std::string token);

    // One event line: {"time": unix seconds, "name": ..., "params": {...}}.
    static std::string EventLine(int64_t unixSeconds, const std::string& name,
                                 const std::vector<AnalyticsParameter>& parameters);

  private:
    std::unique_ptr<EventSink> sink_;
    bool collection_ = false;
    MessageHandler onMessage_;
    TokenHandler onToken_;
    std::optional<double> checkAskedAt_;  // the first pump after the check was asked for
    std::function<void(DependencyStatus)> checkDone_;
    std::vector<std::function<void(const AnalyticsTask&)>> permissionDone_;
    std::vector<std::function<void()>> injected_;
};

}  // namespace eng
