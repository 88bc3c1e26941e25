// Plays shipped levels headless by taps alone: always a touchable tile whose item already waits
// in the row, else the touchable item with the most uncovered copies. Levels 1-20 (the
// tutorials and the first runs) and a seeded sample of the rest: all of them under the
// sanitizers would take too long, and the level tools' measures play every level on the rules
// model, which the level tests hold to this game. Wins and losses are counted; the test fails
// only on a stuck game or a broken invariant (every item a multiple of three on board plus row;
// no tile both in the row and on a floor).
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "../support/GreedyChoice.h"
#include "BoardScene.h"

namespace {

using boardtest::BoardScene;

class PlayAllLevels : public BoardScene {
  protected:
    // The tile the strategy taps next, or null when none can be tapped now.
    ItemTile* Choose() {
        const greedy::OpenTiles open = greedy::Open(board());
        ItemTile* waiting = greedy::OfAWaitingKind(board(), open);
        return waiting ? waiting : greedy::OfTheMostOpenKind(open);
    }

    void CheckInvariants(int level) {
        std::map<const ItemData*, int> counts;
        std::set<const ItemTile*> onBoard;
        for (ItemTile* t : board().BoardTiles()) {
            ++counts[t->itemData];
            onBoard.insert(t);
        }
        for (const ItemTileSlot* s : board().listItemSlots) {
            ++counts[s->itemTile->itemData];
            ASSERT_FALSE(onBoard.count(s->itemTile))
                << "level " << level << ": tile " << s->itemTile->gameObject().name()
                << " is in the row and on a floor";
        }
        for (auto [item, n] : counts)
            ASSERT_EQ(n % 3, 0) << "level " << level << ": item "
                                << static_cast<int>(item->itemType) << " counts " << n;
    }
};

// Levels 1-20 and twenty more drawn with a fixed seed from the rest of the shipped levels.
std::vector<int> SampleLevels() {
    int shipped = 0;
    while (std::filesystem::exists(boardtest::AssetsDir() + "/NewLevel/Level" +
                                   std::to_string(shipped + 1) + ".json"))
        ++shipped;
    std::vector<int> levels;
    for (int n = 1; n <= std::min(shipped, 20); ++n) levels.push_back(n);
    std::mt19937 rng(20);
    for (int k = 0; k < 20 && shipped > 20; ++k)
        levels.push_back(21 + static_cast<int>(rng() % static_cast<unsigned>(shipped - 20)));
    return levels;
}

TEST_F(PlayAllLevels, ShippedLevelsPlayToTheEnd) {
    eng::Resources::ClearOverrides();  // the real assets
    const std::vector<int> sample = SampleLevels();
    ASSERT_GE(sample.size(), 40u);
    int levelsPlayed = 0, wins = 0, losses = 0;
    for (int level : sample) {
        StartPlaying(level, "", static_cast<uint64_t>(level));
        ++levelsPlayed;
        int idleFrames = 0;
        while (Config::gameState == Config::GAME_STATE::PLAYING) {
            CheckInvariants(level);
            if (HasFatalFailure()) return;
            // The booster tutorials of levels 3 and 4 lock the tiles until their booster is used.
            if (Config::isShowTut3) GamePlayManager::instance->TouchSuggest();
            if (Config::isShowTut4) GamePlayManager::instance->TouchShuffle();
            ItemTile* next = board().IsItemTileMoveToSlot() ? Choose() : nullptr;
            if (next) {
                Tap(*next);
                idleFrames = 0;
                Frames(6);  // uncovered tiles become touchable 0.1 s after the tile above left
            } else {
                Frames(1);
                ASSERT_LT(++idleFrames, 600) << "level " << level << " is stuck";
            }
        }
        if (Config::gameState == Config::GAME_STATE::WIN) {
            ++wins;
            EXPECT_TRUE(board().BoardTiles().empty());
        } else {
            ASSERT_EQ(Config::gameState, Config::GAME_STATE::LOSE) << "level " << level;
            ++losses;
        }
    }
    EXPECT_EQ(levelsPlayed, static_cast<int>(sample.size()));
    RecordProperty("wins", wins);
    RecordProperty("losses", losses);
    std::cout << "played " << levelsPlayed << " levels: " << wins << " won, " << losses
              << " lost\n";
}

}  // namespace
