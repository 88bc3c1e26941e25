// The search's rules model against the real headless game: on random layouts, the game's deal
// for a seed is the model's deal for that seed, and random legal taps (each waited out until the
// tile has landed) leave the same open tiles, the same row and the same outcome at every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "../board/BoardScene.h"
#include "LayoutGenerator.h"
#include "PlayModel.h"
#include "SearchBoard.h"

namespace {

using boardtest::BoardScene;
using levels::Outcome;
using levels::PlayModel;

class ModelVsGame : public BoardScene {
  protected:
    std::set<int> GameOpen() {
        std::set<int> open;
        for (ItemTile* t : board().BoardTiles())
            if (t->itemTileState == Config::ITEMTILE_STATE::FLOOR && t->GetTouch_Avaiable())
                open.insert(std::stoi(t->gameObject().name()));
        return open;
    }
    std::vector<levels::RowTile> GameRow() {
        std::vector<levels::RowTile> row;
        for (const ItemTileSlot* s : board().listItemSlots)
            row.push_back({static_cast<int>(s->itemTile->itemData->itemType),
                           std::stoi(s->itemTile->gameObject().name())});
        return row;
    }
    Outcome GameOutcome() {
        switch (Config::gameState) {
            case Config::GAME_STATE::WIN:
                return Outcome::Won;
            case Config::GAME_STATE::LOSE:
                return Outcome::Lost;
            default:
                return Outcome::Playing;
        }
    }
    // The tiles' kinds by name, as the game dealt them.
    std::vector<int> GameDeal() {
        std::vector<ItemTile*> tiles = Tiles();
        std::vector<int> kinds(tiles.size());
        for (ItemTile* t : tiles)
            kinds.at(static_cast<size_t>(std::stoi(t->gameObject().name()))) =
                static_cast<int>(t->itemData->itemType);
        return kinds;
    }
};

struct Case {
    levels::Shape shape;
    int width, height, floors, kinds;
    float density;
};

TEST_F(ModelVsGame, RandomTapsLeaveTheSameBoardRowAndOutcome) {
    // Small boards of every shape and up to five floors, one wide enough to be scaled down.
    const Case cases[] = {
        {levels::Shape::Rectangle, 4, 3, 3, 3, 0.9f},  {levels::Shape::Diamond, 5, 5, 4, 4, 0.9f},
        {levels::Shape::Ring, 5, 5, 2, 5, 0.8f},       {levels::Shape::Cross, 5, 5, 5, 3, 1.0f},
        {levels::Shape::Arrow, 5, 5, 3, 4, 0.7f},      {levels::Shape::Heart, 6, 5, 3, 5, 0.8f},
        {levels::Shape::Pyramid, 5, 4, 4, 3, 1.0f},    {levels::Shape::Blob, 6, 6, 2, 4, 0.9f},
        {levels::Shape::Rectangle, 11, 3, 2, 6, 0.6f},
    };
    std::mt19937_64 rng(14);
    int steps = 0, wins = 0, losses = 0;
    for (const Case& c : cases) {
        levels::LayoutParams p{c.shape, c.width, c.height, c.floors, c.density, c.kinds, rng()};
        const LevelFile level = levels::GenerateLayout(p);
        const int number = 7;  // past the tutorials
        const uint64_t seed = rng();
        StartPlaying(number, levels::LevelFileText(level), seed);
        if (HasFatalFailure()) return;
        const levels::SearchBoard sb = levels::MakeSearchBoard(level, number);
        ASSERT_EQ(GameDeal(), levels::DealItems(level, number, seed)) << ToString(c.shape);
        PlayModel model(sb, GameDeal());
        for (;;) {
            const std::vector<int> open = model.OpenTiles();
            ASSERT_EQ(GameOpen(), std::set<int>(open.begin(), open.end()))
                << ToString(c.shape) << " after " << steps << " taps";
            ASSERT_EQ(GameRow(), model.row()) << ToString(c.shape);
            ASSERT_EQ(GameOutcome(), model.outcome()) << ToString(c.shape);
            if (model.outcome() != Outcome::Playing) break;
            const int t = open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(rng)];
            ASSERT_TRUE(model.CanTap(t));
            Tap(Tile(std::to_string(t)));
            model.Tap(t);
            ++steps;
            // The tile lands after 0.3 s; a loss is told 1 s after the arrival that fills the row.
            Seconds(model.outcome() == Outcome::Playing ? 0.5 : 1.6);
        }
        (model.outcome() == Outcome::Won ? wins : losses)++;
    }
    EXPECT_GT(steps, 100);
    EXPECT_GT(losses, 0);  // random taps lose most boards: both endings were compared
}

TEST_F(ModelVsGame, LevelOneDealsTheTutorialTripleOnFloorOne) {
    // Eight tiles below, one above clear of the tutorial's cells (0, 0), (-1, 0), (-2, 0).
    LevelFile level;
    level.items = {Config::ITEM_TYPE::ITEM_1, Config::ITEM_TYPE::ITEM_2, Config::ITEM_TYPE::ITEM_3};
    level.floors.resize(2);
    for (int x = -2; x <= 1; ++x)
        for (int y = 0; y <= 1; ++y) level.floors[0].cells.push_back({x, y});
    level.floors[1].position = {0.6f, 0.6f};
    level.floors[1].cells.push_back({1, 1});
    Start(1, levels::LevelFileText(level), 99);
    const levels::SearchBoard sb = levels::MakeSearchBoard(level, 1);
    ASSERT_EQ(sb.size(), level.CellCount() + 3);
    EXPECT_EQ(GameDeal(), levels::DealItems(level, 1, 99));
    const std::vector<int> deal = GameDeal();
    EXPECT_EQ(deal[deal.size() - 1], deal[deal.size() - 2]);
    EXPECT_EQ(deal[deal.size() - 1], deal[deal.size() - 3]);
    for (size_t i = deal.size() - 3; i < deal.size(); ++i) EXPECT_EQ(sb.tiles[i].floor, 1);
}

}  // namespace
