// Whole stories played through the driver process on the fixture levels: a win
// with the row checked along the way, a loss with a full row, a tap during the
// entry motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "DriverProcess.h"

namespace {

using nlohmann::json;

// Level 7: two floors, three items, nine tiles; level 8: one floor, eight
// items, 24 tiles. Both are past the levels that carry tutorials.
std::unique_ptr<e2e::DriverProcess> StartLevel(int level) {
    auto p = std::make_unique<e2e::DriverProcess>(
        std::vector<std::string>{"--levels", e2e::FixtureLevels(), "--seed", "7"});
    p->Send("set CURR_LEVEL " + std::to_string(level) + "\nstart Play\nwait 2");
    return p;
}

std::vector<int> RowItems(const json& s) {
    std::vector<int> items;
    for (const auto& slot : s["row"]) items.push_back(slot["item"]);
    return items;
}

const json* Tile(const json& s, const std::string& name) {
    for (const auto& t : s["board"])
        if (t["name"] == name) return &t;
    return nullptr;
}

// The row as the rules keep it: a new tile goes right after the last tile of
// its item, and three alike leave together.
void AddToRow(std::vector<int>& row, int item) {
    auto last = std::find(row.rbegin(), row.rend(), item);
    row.insert(last == row.rend() ? row.end() : last.base(), item);
    if (std::count(row.begin(), row.end(), item) == 3) std::erase(row, item);
}

// A tile that can be tapped now: one whose item already waits in the row, else
// the item with the most tappable copies.
const json* ChooseTile(const json& s) {
    const std::vector<int> row = RowItems(s);
    std::map<int, int> tappable;
    for (const auto& t : s["board"])
        if (t["touchable"] && t["state"] == "FLOOR") ++tappable[t["item"].get<int>()];
    const json* best = nullptr;
    int bestScore = -1;
    for (const auto& t : s["board"]) {
        if (!t["touchable"] || t["state"] != "FLOOR") continue;
        const int item = t["item"];
        const int score = (std::count(row.begin(), row.end(), item) > 0 ? 100 : 0) + tappable[item];
        if (score > bestScore) {
            best = &t;
            bestScore = score;
        }
    }
    return best;
}

TEST(Story, LevelPlayedToAWinKeepsTheRowInOrder) {
    auto p = StartLevel(7);
    json s = p->State();
    ASSERT_EQ(s["gameState"], "PLAYING") << s.dump();
    EXPECT_EQ(s["level"], 7);
    ASSERT_EQ(s["board"].size(), 9u);
    // One board-entry sound per floor; upper tiles cover lower ones.
    EXPECT_EQ(std::count(s["sounds"].begin(), s["sounds"].end(), "showBoard"), 2);
    for (const auto& t : s["board"]) {
        EXPECT_EQ(t["state"], "FLOOR");
        EXPECT_EQ(t["shadow"], !t["touchable"].get<bool>()) << t.dump();
        if (t["floor"] == 1) {
            EXPECT_TRUE(t["touchable"]) << t.dump();
        }
    }
    EXPECT_TRUE(std::any_of(s["board"].begin(), s["board"].end(),
                            [](const json& t) { return !t["touchable"].get<bool>(); }));

    std::vector<int> expected;
    for (int move = 0; move < 9; ++move) {
        const json* tile = ChooseTile(s);
        ASSERT_TRUE(tile) << "nothing to tap in " << s.dump();
        const std::string name = (*tile)["name"];
        AddToRow(expected, (*tile)["item"]);
        p->Send("tap tile " + name);
        s = p->State();
        ASSERT_FALSE(Tile(s, name)) << name << " is still on the board";
        std::vector<std::string> sounds = s["sounds"];
        p->Send("wait 0.6");  // the flight takes 0.3 s, a triple's vanishing a
                              // little longer
        s = p->State();
        EXPECT_EQ(RowItems(s), expected) << "after tapping " << name;
        for (const auto& sound : s["sounds"]) sounds.push_back(sound);
        if (move == 0) {
            EXPECT_EQ(sounds,
                      (std::vector<std::string>{"block_click", "sfx_wind", "blockMoveFinish"}));
        }
    }
    EXPECT_TRUE(s["board"].empty());
    p->Send("wait 1");
    s = p->State();
    EXPECT_EQ(s["gameState"], "WIN");
    EXPECT_EQ(s["currLevel"], 8);
}

TEST(Story, AFullRowWithoutATripleLosesOneSecondLater) {
    auto p = StartLevel(8);
    json s = p->State();
    ASSERT_EQ(s["gameState"], "PLAYING") << s.dump();
    std::vector<int> taken;
    for (const auto& t : s["board"]) {
        const int item = t["item"];
        if (std::find(taken.begin(), taken.end(), item) != taken.end()) continue;
        taken.push_back(item);
        p->Send("tap tile " + t["name"].get<std::string>());
        if (taken.size() == 7) break;
    }
    ASSERT_EQ(taken.size(), 7u);
    p->Send("wait 0.5");  // the last tile has landed; the row is full
    s = p->State();
    EXPECT_EQ(s["row"].size(), 7u);
    EXPECT_EQ(s["gameState"], "PLAYING");
    p->Send("wait 1");
    s = p->State();
    EXPECT_EQ(s["gameState"], "LOSE");
    std::vector<int> row = RowItems(s), sorted = taken;
    std::sort(row.begin(), row.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(row, sorted);
    EXPECT_EQ(s["board"].size(), 24u - 7u);
}

TEST(Story, ATapDuringTheEntryMotionIsIgnored) {
    e2e::DriverProcess p({"--levels", e2e::FixtureLevels(), "--seed", "7"});
    p.Send("set CURR_LEVEL 8\nstart Play\nwait 0.5\ntap tile 0");
    json s = p.State();
    EXPECT_EQ(s["gameState"], "START");
    ASSERT_TRUE(Tile(s, "0"));
    EXPECT_EQ((*Tile(s, "0"))["state"], "START_TO_FLOOR");
    p.Send("wait 1.5");
    s = p.State();
    EXPECT_EQ(s["gameState"], "PLAYING");
    // The game's own log is switched off, yet its lines reach the snapshot, each once.
    const std::vector<std::string> log = s["log"];
    EXPECT_EQ(std::count(log.begin(), log.end(), "SetStartPlayingGameSetStartPlayingGame"), 1);
    EXPECT_TRUE(p.State()["log"].empty());
    EXPECT_EQ((*Tile(s, "0"))["state"], "FLOOR");
    EXPECT_TRUE(s["row"].empty());
    // Once play has begun the same tap takes the tile.
    p.Send("tap 0\nwait 0.5");
    s = p.State();
    EXPECT_FALSE(Tile(s, "0"));
    EXPECT_EQ(s["row"].size(), 1u);
}

TEST(Story, SlidingAFingerOffATileCancelsItButAMouseReleaseAnywhereTakesIt) {
    struct Case {
        const char* touch;
        bool taken;
    };
    for (const Case c : {Case{"on", false}, Case{"off", true}}) {
        SCOPED_TRACE(c.touch);
        auto p = StartLevel(8);
        p->Send(std::string("touch ") + c.touch + "\npress tile 0\nmove tile 1\nrelease tile 1");
        p->Send("wait 0.5");
        const json s = p->State();
        EXPECT_EQ(!Tile(s, "0"), c.taken);
        EXPECT_TRUE(Tile(s, "1"));
        EXPECT_EQ(s["row"].size(), c.taken ? 1u : 0u);
    }
}

}  // namespace
