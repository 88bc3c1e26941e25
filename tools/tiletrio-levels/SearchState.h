#pragma once
// One deal's position as the searching players keep it: the tiles still covered, the open tiles
// as bits, the row as a count per kind, and a position key; a tap is taken and taken back in
// place, so that a search walks the game tree without copying boards.
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "SearchBoard.h"

namespace levels {

inline constexpr int kSearchWords = 5;  // up to 320 tiles
inline constexpr int kMaxSearchTiles = kSearchWords * 64;
inline constexpr int kSearchKinds = 21;  // item kinds 1..20

// A well-spread 64-bit hash of x (keys, salts, seeds).
inline uint64_t MixBits(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

using TileBits = std::array<uint64_t, kSearchWords>;

struct SearchState {
    // The deal.
    int n = 0;
    std::vector<uint8_t> kind;
    std::vector<int> coversStart, coversList;  // CSR: the lower tiles each tile overlaps
    std::vector<uint8_t> leaf;                 // covers nothing: twins of one kind are alike
    // The position.
    std::vector<uint8_t> above;  // tiles above still on the board
    TileBits open{};
    std::array<uint8_t, kSearchKinds> rowCount{};
    int rowSize = 0, taken = 0;
    uint64_t hash = 0;  // of the taken tiles and the row
    std::vector<int> path;

    // False when the deal does not fit the search (too many tiles, a kind out of range).
    bool Load(const SearchBoard& board, const std::vector<int>& kinds);
    void Take(int t);
    void Untake(int t);

    bool IsOpen(int t) const { return open[static_cast<size_t>(t) / 64] >> (t % 64) & 1; }
    int Uncovers(int t) const {
        return coversStart[static_cast<size_t>(t) + 1] - coversStart[static_cast<size_t>(t)];
    }
    // Calls fn(tile) for every open tile, lowest index first.
    template <class Fn>
    void ForOpen(Fn&& fn) const {
        for (int w = 0; w < kSearchWords; ++w)
            for (uint64_t bits = open[static_cast<size_t>(w)]; bits; bits &= bits - 1)
                fn(w * 64 + std::countr_zero(bits));
    }
};

}  // namespace levels
