// The analytics gateway: the event vocabulary, nothing sent before the client is ready, the
// push message and token log lines, the local event log.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ShellGame.h"
#include "play/GamePlayManager.h"
#include "services/FirebaseManager.h"

using shelltest::ShellGame;

namespace {

struct Sent {
    std::string name;
    nlohmann::json params;
};

// A started gateway whose events are collected.
struct Gateway {
    // The event hook captures this object's address, so a Gateway has to stay where it was built.
    ShellGame g;
    std::vector<Sent> sent;
    explicit Gateway(eng::DependencyStatus status = eng::DependencyStatus::Available,
                     double checkDelay = 0) {
        // Status, delay and hook are set before Start loads the first scene, so the gateway's
        // readiness check and its earliest events already meet them.
        g.analytics().dependencyStatus = status;
        g.analytics().checkDelay = checkDelay;
        g.analytics().onEvent = [this](const std::string& name,
                                       const std::vector<eng::AnalyticsParameter>& params) {
            nlohmann::json p = nlohmann::json::object();
            // The visit stores each value in its own type, so a number stays a JSON number and
            // compares equal to 1, not to "1".
            for (const auto& param : params)
                std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
            sent.push_back({name, p});
        };
        g.Start();
    }
    FirebaseManager& fm() { return *FirebaseManager::instance; }
};

std::vector<std::string> LogLines(const std::function<void()>& f) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it has to be removed before this function returns.
    eng::Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    f();
    eng::Log::SetSink(nullptr);
    return lines;
}

}  // namespace

TEST(Analytics, EventNamesAndParametersFollowTheVocabulary) {
    Gateway gw;
    // With no check delay, two frames are enough for the client to become ready; events logged
    // earlier would be dropped.
    gw.g.Frames(2);
    ASSERT_TRUE(gw.fm().firebaseInitialized);
    gw.fm().LogLevelStart(380);
    gw.fm().LogLevelStart(381);
    gw.fm().LogLevelWin(1000);
    gw.fm().LogLevelLose(7);
    gw.fm().LogShowInter(12);
    gw.fm().LogShowReward("Spin");
    gw.fm().LogRewarded();
    gw.fm().LogUsePowerUp(FirebaseManager::POWERUP_SHUFFLE, 4);
    // Level events carry the level in their name up to 380. Above that the name still holds the
    // full level and Plus holds the excess: 381 gives 1 and 1000 gives 620, while 380 itself has
    // no parameter. The key CurentLevel is matched exactly as spelled.
    const std::vector<std::pair<std::string, nlohmann::json>> expected = {
        {"Lv_380_S", nlohmann::json::object()},
        {"Lv_381_S", {{"Plus", 1}}},
        {"Lv_1000_W", {{"Plus", 620}}},
        {"Lv_7_F", nlohmann::json::object()},
        {"Ads_Inter", {{"CurentLevel", 12}}},
        {"Ads_Reward", {{"Type", "Spin"}}},
        {"Ads_Rewarded", nlohmann::json::object()},
        {"PowerUp_Shuffle", {{"CurentLevel", 4}}},
    };
    // Stops the test on a wrong count, since the loop below indexes both lists by the same i.
    ASSERT_EQ(gw.sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gw.sent[i].name, expected[i].first);
        EXPECT_EQ(gw.sent[i].params, expected[i].second) << expected[i].first;
    }
    // The local log holds the same events, one JSON object a line.
    std::ifstream in(gw.g.dataDir() / "analytics.jsonl");
    std::string line;
    std::vector<nlohmann::json> lines;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines[2]["name"], "Lv_1000_W");
    EXPECT_EQ(lines[2]["params"]["Plus"], 620);
    // The time differs from run to run, so only its type is checked.
    EXPECT_TRUE(lines[2]["time"].is_number_integer());
}

TEST(Analytics, EventsBeforeTheClientIsReadyOrAfterAFailedCheckAreDropped) {
    Gateway slow(eng::DependencyStatus::Available, 1.0);
    slow.g.Frames(2);
    // Two frames are 0.033 s into a check that takes 1 s, so this event is lost. It is not queued
    // either: after another 1.1 s only level 2 arrives.
    slow.fm().LogLevelStart(1);  // still checking
    slow.g.Seconds(1.1);
    slow.fm().LogLevelStart(2);
    ASSERT_EQ(slow.sent.size(), 1u);
    EXPECT_EQ(slow.sent[0].name, "Lv_2_S");

    Gateway failed(eng::DependencyStatus::UnavailableMissing);
    failed.g.Seconds(0.5);
    failed.fm().LogLevelStart(1);
    failed.fm().LogRewarded();
    EXPECT_TRUE(failed.sent.empty());
    EXPECT_FALSE(failed.g.analytics().collectionEnabled());
    // A failed check leaves no trace on disk: the log file is not even created.
    EXPECT_FALSE(std::filesystem::exists(failed.g.dataDir() / "analytics.jsonl"));
}

TEST(Analytics, ThePlayScreenReportsTheLevelItPlays) {
    Gateway gw;
    gw.g.SetInt("CURR_LEVEL", 9);
    gw.g.Seconds(2.5);  // in the menu
    // The stored level is 9 but the selected one is 3, so Lv_3_S shows that the selection wins
    // over the saved progress.
    Config::isSelectLevel = true;
    Config::currSelectLevel = 3;
    gw.g.engine.LoadScene("Play");
    gw.g.Frames(2);
    ASSERT_FALSE(gw.sent.empty());
    EXPECT_EQ(gw.sent.back().name, "Lv_3_S");
    GamePlayManager::instance->SetGameLose();
    // No frame runs between losing and this check, so the event has to be sent within SetGameLose
    // itself.
    EXPECT_EQ(gw.sent.back().name, "Lv_3_F");
}

TEST(Analytics, PushMessagesAndTokensAreLoggedWithoutTheTokensValue) {
    Gateway gw;
    gw.g.Frames(2);
    // Left at its defaults, this message has no notification, sender, link or data, and each
    // absent part must be skipped without printing an empty label.
    eng::PushMessage bare;
    eng::PushMessage full;
    full.notification = eng::PushNotification{"Hi", "New levels", std::string("news")};
    full.from = "server";
    full.link = "https://example.org";
    // The keys are given out of alphabetical order, and the expected lines keep b before a, so the
    // data must be logged in the order it came.
    full.data = {{"b", "2"}, {"a", "1"}};
    const auto bareLines = LogLines([&] {
        gw.g.analytics().InjectMessage("s", bare);
        // Pumping inside the lambda matters: the message is handled during the pump, and only
        // lines logged while the sink is installed are collected.
        gw.g.analytics().Pump(10);
    });
    EXPECT_EQ(bareLines, std::vector<std::string>{"Received a new message"});
    const auto fullLines = LogLines([&] {
        gw.g.analytics().InjectMessage("s", full);
        // The expected last line ends right after the colon and space, so the token's arrival is
        // logged but its value is not.
        gw.g.analytics().InjectToken("s", "SECRET-TOKEN-123");
        gw.g.analytics().Pump(10);
    });
    const std::vector<std::string> expected = {"Received a new message",
                                               "title: Hi",
                                               "body: New levels",
                                               "android channel_id: news",
                                               "from: server",
                                               "link: https://example.org",
                                               "data:",
                                               "  b: 2",
                                               "  a: 1",
                                               "Received Registration Token: "};
    EXPECT_EQ(fullLines, expected);
}

TEST(Analytics, TaskCompletionReportsHowTheTaskEnded) {
    Gateway gw;
    // The first error is flagged true and has a code, so it is logged with the prefix
    // "Error.Unknown: ". The second is flagged false and gives its bare message, "other".
    eng::AnalyticsTask faulted{eng::AnalyticsTask::State::Faulted,
                               {{true, "Unknown", "no network"}, {false, "", "other"}}};
    // Starts as true so that the false checked below can only come from the call.
    bool ok = true;
    const auto lines = LogLines([&] { ok = gw.fm().LogTaskCompletion(faulted, "Op"); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines, (std::vector<std::string>{"Op encounted an error.",
                                               "Error.Unknown: no network", "other"}));
    // Of the three end states tried, only Completed returns true; Canceled counts as a failure
    // just as Faulted does, even with an empty error list.
    EXPECT_TRUE(gw.fm().LogTaskCompletion({eng::AnalyticsTask::State::Completed, {}}, "Op"));
    EXPECT_FALSE(gw.fm().LogTaskCompletion({eng::AnalyticsTask::State::Canceled, {}}, "Op"));
}
