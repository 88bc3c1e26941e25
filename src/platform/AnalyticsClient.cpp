/*
 * Stores analytics events as JSON lines and holds asynchronous answers until the main thread pumps
 * them. LogEvent builds a line and passes it to the sink at once, while the dependency check,
 * permission requests and injected messages or tokens wait in members until Pump calls their
 * callbacks. Events are dropped, not queued, while collection is off, as it is at the start.
 */
#include "platform/AnalyticsClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/DataFile.h"
#include "platform/Log.h"

namespace eng {

namespace {
AnalyticsClient* g_current = nullptr;
}

AnalyticsClient* AnalyticsClient::Current() {
    return g_current;
}

void AnalyticsClient::SetCurrent(AnalyticsClient* client) {
    g_current = client;
}

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

void FileEventSink::Append(const std::string& line) {
#ifdef __EMSCRIPTEN__
    // In the page the browser console shows each event as well (standard output goes there).
    std::printf("analytics %s\n", line.c_str());
#endif
    std::string error;
    // Opened for reading as well, because the last byte is checked below; O_APPEND puts each write
    // at the end of the file.
    const int fd = OpenDataFile(file_, O_RDWR | O_APPEND | O_CREAT, 0644, error);
    if (fd >= 0) {
        // A line torn by a full disk or a kill is ended first, so that it cannot swallow this one.
        char last = '\n';
        struct stat st {};
        // If the last byte cannot be read, the file is treated as ending cleanly and no extra line
        // break is added.
        if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1)
            last = '\n';
        const std::string text = (last == '\n' ? "" : "\n") + line + '\n';
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) error = "cannot write " + file_.string() + ": " + std::strerror(errno);
        // A short write leaves a torn line behind; the next Append finds no line break at the end
        // and adds one first.
        if (n >= 0 && static_cast<size_t>(n) < text.size())
            error = "cannot write " + file_.string() + ": the disk is full";
        ::close(fd);
        if (error.empty()) return;
    }
    if (!reported_) ReportLine("analytics: ", error, "; events are dropped");
    reported_ = true;
}

LocalAnalyticsClient::LocalAnalyticsClient(std::unique_ptr<EventSink> sink)
    : sink_(std::move(sink)) {}

std::string LocalAnalyticsClient::EventLine(int64_t unixSeconds, const std::string& name,
                                            const std::vector<AnalyticsParameter>& parameters) {
    // The ordered type keeps keys as inserted; a repeated parameter name keeps its first place but
    // takes the last value.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    nlohmann::ordered_json line;
    line["time"] = unixSeconds;
    line["name"] = name;
    line["params"] = std::move(params);
    // An indent of -1 keeps the event on one line, such as {"time":5,"name":"a","params":{"n":1}}.
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LocalAnalyticsClient::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
    // One check waits at a time: a new request replaces the waiting callback and restarts the
    // delay.
    checkDone_ = std::move(done);
    checkAskedAt_.reset();  // the delay counts from the next pump
}

void LocalAnalyticsClient::LogEvent(const std::string& name,
                                    const std::vector<AnalyticsParameter>& parameters) {
    if (!collection_) return;
    if (sink_) sink_->Append(EventLine(Clock::NowUnixSeconds(), name, parameters));
    if (onEvent) onEvent(name, parameters);
}

void LocalAnalyticsClient::RequestPermissionAsync(std::function<void(const AnalyticsTask&)> done) {
    permissionDone_.push_back(std::move(done));
}

void LocalAnalyticsClient::InjectMessage(std::string sender, PushMessage message) {
    injected_.push_back([this, sender = std::move(sender), message = std::move(message)] {
        if (onMessage_) onMessage_(sender, message);
    });
}

void LocalAnalyticsClient::InjectToken(std::string sender, std::string token) {
    injected_.push_back([this, sender = std::move(sender), token = std::move(token)] {
        if (onToken_) onToken_(sender, token);
    });
}

// Answers the check first, then permission requests, then injected deliveries, so handlers that
// the check's callback subscribes already receive messages waiting in this pump. With checkDelay
// 1.0 and a first pump at 10.0, the check answers at the first pump at or after 11.0.
void LocalAnalyticsClient::Pump(double realtime) {
    if (checkDone_ && !checkAskedAt_) checkAskedAt_ = realtime;
    if (checkDone_ && realtime - *checkAskedAt_ >= checkDelay) {
        // Cleared before the call, so that the callback can ask for a new check without having it
        // wiped afterwards.
        auto done = std::move(checkDone_);
        checkDone_ = nullptr;
        checkAskedAt_.reset();
        done(dependencyStatus);
    }
    // The list is moved out first: a request made by one of these callbacks waits for the next
    // pump instead of growing the vector under the loop. The injected list below works the same
    // way.
    auto permissions = std::move(permissionDone_);
    permissionDone_.clear();
    for (auto& done : permissions) done(permissionResult);
    auto injected = std::move(injected_);
    injected_.clear();
    for (auto& deliver : injected) deliver();
}

}  // namespace eng
