// The line protocol as an outside tool sees it: refused lines, options, the snapshot's shape.
#include <gtest/gtest.h>

#include <filesystem>

#include "DriverProcess.h"

namespace {

using nlohmann::json;

struct RefusedLine {
    const char* line;
    const char* message;  // part of the error text
};

TEST(Protocol, RefusedLinesAnswerWithAnErrorAndTheDriverGoesOn) {
    const RefusedLine cases[] = {
        {"jump", "unknown command \"jump\""},
        {"wait abc", "malformed number \"abc\" for wait"},
        {"wait nan", "malformed number \"nan\""},
        {"wait 1e999", "malformed number"},
        {"wait -1", "must not be negative"},
        {"wait", "usage: wait SECONDS"},
        {"frames 2.5", "malformed number \"2.5\" for frames"},
        {"frames 1 2", "usage: frames N"},
        {"set coin 12x", "malformed number \"12x\" for set"},
        {"set coin 99999999999", "malformed number"},
        {"set name \"no closing quote", "malformed text"},
        {"set coin", "usage: set KEY"},
        {"clock 1h", "malformed number \"1h\" for clock"},
        {"clock ++5", "malformed number"},
        {"touch maybe", "usage: touch on|off"},
        {"ads always", "usage: ads fill|nofill|fail"},
        {"store later", "usage: store ok|fail"},
        {"tap", "usage: tap PATH"},
        {"tap tile", "usage: tap PATH"},
        {"press a b", "usage: press PATH"},
        {"tap nothingHere", "no active object matches \"nothingHere\""},
        {"move tile 99", "no active object matches tile \"99\""},
        {"start Nowhere", "no scene named \"Nowhere\""},
        {"state now", "state takes no arguments"},
    };
    std::string script;
    for (const auto& c : cases) script += std::string(c.line) + "\n";
    script += "state\n";
    int code = -1;
    const auto lines = e2e::RunScript({}, script, code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        const json j = json::parse(lines[i]);
        ASSERT_EQ(j.size(), 1u);
        EXPECT_NE(j.at("error").get<std::string>().find(cases[i].message), std::string::npos)
            << j.dump();
    }
    EXPECT_TRUE(json::parse(lines.back()).contains("frame"));
}

TEST(Protocol, AcceptedLinesAreSilentAndQuitEndsTheRun) {
    int code = -1;
    const auto lines = e2e::RunScript({},
                                      "# a comment\n"
                                      "\n"
                                      "   \t\n"
                                      "touch on\ntouch off\nads nofill\nads fail\nads fill\n"
                                      "store fail\nstore ok\nclock +3600\nclock -60\n"
                                      "set name \"a \\\"quoted\\\" # text\"\n"
                                      "wait 0\nframes 0\n"
                                      "state # the only answer\n"
                                      "quit\n"
                                      "state\n",
                                      code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(json::parse(lines[0]).contains("error")) << lines[0];
}

TEST(Protocol, SnapshotBeforeStartHasEveryFieldWithItsEmptyValue) {
    int code = -1;
    const auto lines = e2e::RunScript({}, "state", code);
    ASSERT_EQ(lines.size(), 1u);
    const json s = json::parse(lines[0]);
    std::vector<std::string> keys;
    for (auto it = s.begin(); it != s.end(); ++it) keys.push_back(it.key());
    // nlohmann::json sorts keys; the driver writes them in this order, which is checked by text.
    for (const char* k :
         {"t",        "frame",     "scene",      "gameState", "level",     "currLevel", "coins",
          "boosters", "piggyBank", "chestStars", "board",     "row",       "star",      "active",
          "buttons",  "texts",     "toasts",     "sounds",    "analytics", "plugin",    "log"})
        EXPECT_TRUE(s.contains(k)) << k;
    EXPECT_LT(lines[0].find("\"t\""), lines[0].find("\"frame\""));
    EXPECT_LT(lines[0].find("\"toasts\""), lines[0].find("\"log\""));
    EXPECT_EQ(s["scene"], "");
    EXPECT_EQ(s["gameState"], "START");
    EXPECT_EQ(s["boosters"].size(), 3u);
    for (const char* k : {"UNDO", "SUGGEST", "SHUFFLE"}) EXPECT_TRUE(s["boosters"].contains(k));
    for (const char* k : {"board", "row", "active", "toasts", "sounds", "analytics", "plugin"})
        EXPECT_EQ(s[k], json::array()) << k;
    EXPECT_EQ(s["star"], json::object());
}

TEST(Protocol, WaitAndFramesStepTheVirtualClockAtTheChosenRate) {
    struct Case {
        std::vector<std::string> args;
        const char* script;
        int frame;
        double t;
    };
    const Case cases[] = {
        {{}, "wait 2", 120, 2.0},
        {{}, "wait 0.01", 1, 1.0 / 60},  // rounded to whole frames
        {{"--fps", "30"}, "wait 1\nframes 5", 35, 35.0 / 30},
        {{"--fps=120"}, "frames 3", 3, 3.0 / 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        int code = -1;
        const auto lines = e2e::RunScript(c.args, std::string(c.script) + "\nstate", code);
        ASSERT_EQ(lines.size(), 1u);
        const json s = json::parse(lines[0]);
        EXPECT_EQ(s["frame"], c.frame);
        EXPECT_NEAR(s["t"].get<double>(), c.t, 1e-9);
    }
}

TEST(Protocol, BadOptionsStopBeforeAnyOutput) {
    const std::vector<std::vector<std::string>> cases = {
        {"--fps", "0"}, {"--fps", "fast"}, {"--seed", "-1"}, {"--seed"}, {"--bogus"}, {"--levels="},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        int code = -1;
        const auto lines = e2e::RunScript(args, "state", code);
        EXPECT_EQ(code, 2);
        EXPECT_TRUE(lines.empty());
    }
}

TEST(Protocol, AnUnusableDataDirectoryIsReportedInTheProtocolsOwnForm) {
    int code = -1;
    const auto lines = e2e::RunScript({"--data-dir", "/dev/null/tiletrio"}, "state", code);
    EXPECT_EQ(code, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(json::parse(lines[0]).contains("error")) << lines[0];
}

TEST(Protocol, SetWritesTheSavedStateTheGameStartsFromAndItPersists) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tiletrio-e2e-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        e2e::DriverProcess p({"--data-dir", dir.string()});
        p.Send("set coin 250\nset CURR_LEVEL 3\nset UNDO 7\nstart Play");
        const json s = p.State();
        EXPECT_EQ(s["coins"], 250);
        EXPECT_EQ(s["currLevel"], 3);
        EXPECT_EQ(s["boosters"]["UNDO"], 7);
        EXPECT_EQ(s["scene"], "Play");
        p.Send("set coin 1");
        EXPECT_NE(p.ReadJson()["error"].get<std::string>().find("before start"), std::string::npos);
        p.Send("quit");
        EXPECT_EQ(p.Wait(), 0);
    }
    {
        e2e::DriverProcess p({"--data-dir", dir.string()});
        const json s = p.State();
        EXPECT_EQ(s["coins"], 250);
        EXPECT_EQ(s["currLevel"], 3);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
