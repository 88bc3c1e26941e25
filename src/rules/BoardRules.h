#pragma once
// The row's rules as plain functions over the items standing in the row, left to right. Each
// entry is whatever identifies an item for the rule at hand (the item kind for placement and
// matching, the item asset for the full-row test); entries only need ==.
#include <cstddef>
#include <vector>

namespace rules {

// Slots in the row.
inline constexpr int kRowCapacity = 7;

// Where a new tile of `item` goes: directly right of the rightmost tile of the same item, or at
// the end when the row holds none.
template <class Item>
int InsertionIndex(const std::vector<Item>& row, const Item& item) {
    for (int i = static_cast<int>(row.size()) - 1; i >= 0; --i)
        if (row[static_cast<size_t>(i)] == item) return i + 1;
    return static_cast<int>(row.size());
}

// Row indices of the first three tiles of `item` from the left; fewer when the row holds fewer.
template <class Item>
std::vector<int> FindTriple(const std::vector<Item>& row, const Item& item) {
    std::vector<int> found;
    for (size_t i = 0; i < row.size() && found.size() < 3; ++i)
        if (row[i] == item) found.push_back(static_cast<int>(i));
    return found;
}

// How many entries of the row equal `item`.
template <class Item>
int CountInRow(const std::vector<Item>& row, const Item& item) {
    int n = 0;
    for (const Item& x : row) n += x == item ? 1 : 0;
    return n;
}

// The row is full and no item in it stands there exactly three times (a triple of tiles still
// flying or vanishing keeps the game alive).
template <class Item>
bool IsGameOver(const std::vector<Item>& row) {
    if (static_cast<int>(row.size()) < kRowCapacity) return false;
    for (const Item& x : row)
        if (CountInRow(row, x) == 3) return false;
    return true;
}

// Items for a board of `cellCount` cells: triples handed out in turn over `pickOrder` (the
// level's items in random order). Empty when the count is no multiple of three or no items.
template <class Item>
std::vector<Item> TripleBag(int cellCount, const std::vector<Item>& pickOrder) {
    std::vector<Item> bag;
    if (cellCount % 3 != 0 || pickOrder.empty()) return bag;
    bag.reserve(static_cast<size_t>(cellCount));
    for (int t = 0; t < cellCount / 3; ++t)
        for (int k = 0; k < 3; ++k)
            bag.push_back(pickOrder[static_cast<size_t>(t) % pickOrder.size()]);
    return bag;
}

}  // namespace rules
