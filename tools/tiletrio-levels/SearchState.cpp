/*
 * Plays and takes back taps on one deal in place. Load flattens the board and resets the position;
 * Take and Untake then change the open bits, cover counts, row, key and path together. Calls must
 * nest: the last tile taken is the first to go back.
 */
#include "SearchState.h"

namespace levels {

namespace {

// Random keys: one per tile for the taken set, one per (kind, count in row) for the row.
struct Keys {
    std::array<uint64_t, kMaxSearchTiles> tile;
    // Counts run 0 to 2, since a third tile clears its kind from the row.
    std::array<std::array<uint64_t, 3>, kSearchKinds> row;
    Keys() {
        uint64_t s = 0x5EED;
        for (auto& k : tile) k = MixBits(s++);
        for (auto& r : row)
            for (auto& k : r) k = MixBits(s++);
    }
};
const Keys kKeys;

}  // namespace

bool SearchState::Load(const SearchBoard& board, const std::vector<int>& kinds) {
    if (board.size() > kMaxSearchTiles || static_cast<int>(kinds.size()) != board.size())
        return false;
    for (int k : kinds)
        if (k < 1 || k >= kSearchKinds) return false;
    n = board.size();
    kind.assign(kinds.begin(), kinds.end());
    // Tile i's entries run from coversStart[i] up to coversStart[i + 1], hence n + 1 offsets:
    // tiles covering 0, 0 and 2 others give 0, 0, 0, 2.
    coversStart.assign(1, 0);
    coversList.clear();
    leaf.assign(static_cast<size_t>(n), 0);
    above.assign(static_cast<size_t>(n), 0);
    open = {};
    for (int i = 0; i < n; ++i) {
        const size_t ii = static_cast<size_t>(i);
        for (int b : board.covers[ii]) coversList.push_back(b);
        coversStart.push_back(static_cast<int>(coversList.size()));
        leaf[ii] = board.covers[ii].empty();
        above[ii] = static_cast<uint8_t>(board.coveredBy[ii].size());
        if (above[ii] == 0) open[ii / 64] |= 1ull << (i % 64);
    }
    rowCount = {};
    rowSize = taken = 0;
    hash = 0;
    path.clear();
    return true;
}

void SearchState::Take(int t) {
    const size_t ti = static_cast<size_t>(t);
    open[ti / 64] &= ~(1ull << (t % 64));
    for (int c = coversStart[ti]; c < coversStart[ti + 1]; ++c) {
        const int b = coversList[static_cast<size_t>(c)];
        if (--above[static_cast<size_t>(b)] == 0)
            open[static_cast<size_t>(b) / 64] |= 1ull << (b % 64);
    }
    const size_t k = kind[ti];
    // XOR swaps the kind's old count key for its new one, so the key does not depend on the order
    // of taps.
    hash ^= kKeys.tile[ti] ^ kKeys.row[k][rowCount[k]];
    if (rowCount[k] == 2) {
        rowCount[k] = 0;
        // The third tile was never counted: a row of 5 drops to 3.
        rowSize -= 2;
    } else {
        ++rowCount[k];
        ++rowSize;
    }
    hash ^= kKeys.row[k][rowCount[k]];
    ++taken;
    path.push_back(t);
}

void SearchState::Untake(int t) {
    const size_t ti = static_cast<size_t>(t);
    path.pop_back();
    --taken;
    const size_t k = kind[ti];
    hash ^= kKeys.row[k][rowCount[k]];
    // Right after a Take, 0 can only mean a cleared triple.
    if (rowCount[k] == 0) {
        rowCount[k] = 2;
        rowSize += 2;
    } else {
        --rowCount[k];
        --rowSize;
    }
    hash ^= kKeys.tile[ti] ^ kKeys.row[k][rowCount[k]];
    for (int c = coversStart[ti]; c < coversStart[ti + 1]; ++c) {
        const int b = coversList[static_cast<size_t>(c)];
        if (above[static_cast<size_t>(b)]++ == 0)
            open[static_cast<size_t>(b) / 64] &= ~(1ull << (b % 64));
    }
    open[ti / 64] |= 1ull << (t % 64);
}

}  // namespace levels
