// Reading the floors' cells and handing out the items, without a scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>

#include "board/BoardGeneration.h"
#include "board/CellGridLayer.h"
#include "board/ItemData.h"
#include "platform/Random.h"

namespace {

std::vector<const ItemData*> Items(std::initializer_list<int> types) {
    std::vector<const ItemData*> out;
    for (int t : types) out.push_back(ItemData::Asset(Config::ITEM_TYPE(t)));
    return out;
}

// Cells in one line on floor 0, numbered from 1 as ReadLayerCells numbers them. They get no item
// here, because handing out items is what the callers test.
std::vector<ItemTileData> Cells(int n) {
    std::vector<ItemTileData> cells;
    for (int i = 0; i < n; ++i) cells.emplace_back(0, i + 1, Vector2Int{i, 0});
    return cells;
}

// Kinds are told apart by their ItemData pointer. A cell left without an item would be counted
// under null and show up as an extra kind.
std::map<const ItemData*, int> Count(const std::vector<ItemTileData>& cells) {
    std::map<const ItemData*, int> counts;
    for (const ItemTileData& c : cells) ++counts[c.itemData];
    return counts;
}

// The cells are given out of order on purpose. Within a floor they come back by y and then by x,
// so (1, 1) moves from first to last. The index starts at 1 and runs on across floors, so floor 1
// begins at 4.
TEST(BoardGeneration, ReadsFloorsBottomRowFirstLeftToRight) {
    CellGridLayer floor0, floor1;
    floor0.SetCells({{1, 1}, {-2, 0}, {0, 0}});
    floor1.SetCells({{0, 0}, {-1, 3}});
    const auto cells = ReadLayerCells({&floor0, &floor1});
    struct Want {
        int floor, index, x, y;
    } want[] = {{0, 1, -2, 0}, {0, 2, 0, 0}, {0, 3, 1, 1}, {1, 4, 0, 0}, {1, 5, -1, 3}};
    ASSERT_EQ(cells.size(), std::size(want));
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].floorIndex, want[i].floor) << i;
        EXPECT_EQ(cells[i].indexOnMap, want[i].index) << i;
        EXPECT_EQ(cells[i].posTile, (Vector2Int{want[i].x, want[i].y})) << i;
        EXPECT_EQ(cells[i].itemData, nullptr);
    }
    CellGridLayer empty;
    EXPECT_TRUE(ReadLayerCells({&empty}).empty());
}

TEST(BoardGeneration, CellsOutsideTheGridsRangeAreLeftOutWithoutOverflow) {
    // Level files refuse such cells; the grid itself stays small and exact whoever fills it.
    CellGridLayer floor;
    // The limit itself is still inside the range and one beyond it is not, so only (2, 0) and
    // (-kMaxCellCoordinate, 0) are kept.
    floor.SetCells({{INT32_MAX, 0},
                    {INT32_MIN, 0},
                    {2, 0},
                    {-kMaxCellCoordinate, 0},
                    {0, kMaxCellCoordinate + 1}});
    // The upper bounds are exclusive: the largest kept x is 2, so xMax is 3, and the single row 0
    // gives yMax 1. A dropped cell must not stretch them.
    const CellBounds b = floor.cellBounds();
    EXPECT_EQ(b.xMin, -kMaxCellCoordinate);
    EXPECT_EQ(b.xMax, 3);
    EXPECT_EQ(b.yMin, 0);
    EXPECT_EQ(b.yMax, 1);
    EXPECT_TRUE(floor.HasTile(2, 0));
    EXPECT_TRUE(floor.HasTile(-kMaxCellCoordinate, 0));
    // Lookups have to cope with the extreme integers too, since subtracting a negative xMin from
    // INT32_MAX would overflow.
    EXPECT_FALSE(floor.HasTile(INT32_MAX, 0));
    EXPECT_FALSE(floor.HasTile(INT32_MIN, 0));
    EXPECT_EQ(ReadLayerCells({&floor}).size(), 2u);

    CellGridLayer none;
    none.SetCells({{INT32_MAX, INT32_MAX}});
    EXPECT_TRUE(ReadLayerCells({&none}).empty());
}

TEST(BoardGeneration, DealsTriplesInTurnOverARandomOrder) {
    std::set<std::vector<const ItemData*>> bigKinds;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        eng::Random::Seed(seed);
        auto cells = Cells(30);
        DealTriples(cells, ShuffleItems(Items({1, 2, 3, 4})));
        std::multiset<int> sizes;
        std::vector<const ItemData*> nine;
        for (auto [item, n] : Count(cells)) {
            sizes.insert(n);
            if (n == 9) nine.push_back(item);
        }
        // Thirty cells make ten triples. Over four kinds that is two full turns and two triples
        // left, so two kinds get 9 tiles and two get 6.
        EXPECT_EQ(sizes, (std::multiset<int>{6, 6, 9, 9}));
        // The map iterates in pointer order, so the same pair of kinds gives the same vector. Four
        // kinds allow six pairs, and more than three must appear over the 40 seeds.
        bigKinds.insert(nine);
    }
    EXPECT_GT(bigKinds.size(), 3u) << "which kinds get the extra triple varies";

    eng::Random::Seed(7);
    // Nine cells are only three triples, so two of the five kinds go unused and no kind is split
    // into less than a triple.
    auto few = Cells(9);
    DealTriples(few, ShuffleItems(Items({1, 2, 3, 4, 5})));
    const auto counts = Count(few);
    EXPECT_EQ(counts.size(), 3u);
    for (auto [item, n] : counts) EXPECT_EQ(n, 3);
}

TEST(BoardGeneration, EntryEdgesPerFloor) {
    EXPECT_EQ(MakeStartMoveTypes(1).size(), 1u);
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        eng::Random::Seed(seed);
        const auto five = MakeStartMoveTypes(5);
        ASSERT_EQ(five.size(), 5u);
        // The first four floors get four different edges, and the fifth floor starts the same
        // sequence again. The parentheses matter: with braces, std::set would deduce a set of the
        // two iterators.
        EXPECT_EQ(std::set(five.begin(), five.begin() + 4).size(), 4u);
        EXPECT_EQ(five[4], five[0]);
    }
}

TEST(BoardGeneration, TutorialCellsAreOneTripleOnFloorOne) {
    auto cells = Cells(6);
    AppendTutorialCells(cells, Items({3, 8}));
    ASSERT_EQ(cells.size(), 9u);
    const Vector2Int spots[] = {{0, 0}, {-1, 0}, {-2, 0}};
    for (int k = 0; k < 3; ++k) {
        // The six cells already there stay in front, so the added ones start at index 6. Their
        // numbers start at 100, apart from the 1 to 6 in use, and they share one item. Which of
        // the two offered kinds it is stays open.
        const ItemTileData& c = cells[6 + static_cast<size_t>(k)];
        EXPECT_EQ(c.floorIndex, 1);
        EXPECT_EQ(c.indexOnMap, 100 + k);
        EXPECT_EQ(c.posTile, spots[k]);
        EXPECT_EQ(c.itemData, cells[6].itemData);
    }
}

TEST(BoardGeneration, HeightIsTheTallestColumnSpan) {
    CellGridLayer a, b;
    a.SetCells({{0, -4}, {0, 4}, {1, 0}});  // column 0 spans 9 rows
    b.SetCells({{5, 0}, {5, 2}});
    EXPECT_EQ(MeasureLevelHeight({&a, &b}), 9);
    // The span runs from the lowest to the highest cell and counts the gap: rows 0 and 2 give 2 -
    // 0 + 1 = 3. Across floors the largest span wins and they are not added up.
    EXPECT_EQ(MeasureLevelHeight({&b}), 3);
}

}  // namespace
