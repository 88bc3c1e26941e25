#include "Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>

#include "rules/BoardRules.h"

namespace levels {

namespace {

constexpr int kWords = 5;  // up to 320 tiles
constexpr int kMaxSearchTiles = kWords * 64;
constexpr int kKinds = 21;  // item kinds 1..20

using Bits = std::array<uint64_t, kWords>;

uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Random keys: one per tile for the taken set, one per (kind, count in row) for the row.
struct Keys {
    std::array<uint64_t, kMaxSearchTiles> tile;
    std::array<std::array<uint64_t, 3>, kKinds> row;
    Keys() {
        uint64_t s = 0x5EED;
        for (auto& k : tile) k = Mix(s++);
        for (auto& r : row)
            for (auto& k : r) k = Mix(s++);
    }
};
const Keys kKeys;

}  // namespace

struct Solver::Impl {
    // The deal.
    int n = 0;
    std::vector<uint8_t> kind;
    std::vector<int> coversStart, coversList;  // CSR: the lower tiles each tile overlaps
    std::vector<uint8_t> leaf;                 // covers nothing: twins of one kind are alike
    // The position.
    std::vector<uint8_t> above;  // tiles above still on the board
    Bits open{};
    std::array<uint8_t, kKinds> rowCount{};
    int rowSize = 0, taken = 0;
    uint64_t hash = 0;
    std::vector<int> path;
    // Lost positions: buckets of two full hashes (the newer first); a lost entry only costs a
    // search again. Each solve salts its keys, so the old entries never match and need no
    // clearing.
    std::vector<uint64_t> table;
    uint64_t salt = 0;
    // Budget.
    uint64_t nodes = 0, nodeLimit = 0;
    std::chrono::steady_clock::time_point deadline;
    bool outOfBudget = false;

    void Load(const SearchBoard& board, const std::vector<int>& kinds) {
        n = board.size();
        kind.assign(kinds.begin(), kinds.end());
        coversStart.assign(1, 0);
        coversList.clear();
        leaf.assign(static_cast<size_t>(n), 0);
        above.assign(static_cast<size_t>(n), 0);
        open = {};
        for (int i = 0; i < n; ++i) {
            for (int b : board.covers[static_cast<size_t>(i)]) coversList.push_back(b);
            coversStart.push_back(static_cast<int>(coversList.size()));
            leaf[static_cast<size_t>(i)] = board.covers[static_cast<size_t>(i)].empty();
            above[static_cast<size_t>(i)] =
                static_cast<uint8_t>(board.coveredBy[static_cast<size_t>(i)].size());
            if (above[static_cast<size_t>(i)] == 0)
                open[static_cast<size_t>(i) / 64] |= 1ull << (i % 64);
        }
        rowCount = {};
        rowSize = taken = 0;
        hash = 0;
        path.clear();
    }

    bool Seen(uint64_t h) const {
        const uint64_t key = h ^ salt;
        const size_t i = static_cast<size_t>(key) & (table.size() - 2);
        return table[i] == key || table[i + 1] == key;
    }
    void Remember(uint64_t h) {
        const uint64_t key = h ^ salt;
        const size_t i = static_cast<size_t>(key) & (table.size() - 2);
        table[i + 1] = table[i];
        table[i] = key;
    }

    void Take(int t) {
        const size_t ti = static_cast<size_t>(t);
        open[ti / 64] &= ~(1ull << (t % 64));
        for (int c = coversStart[ti]; c < coversStart[ti + 1]; ++c) {
            const int b = coversList[static_cast<size_t>(c)];
            if (--above[static_cast<size_t>(b)] == 0)
                open[static_cast<size_t>(b) / 64] |= 1ull << (b % 64);
        }
        const int k = kind[ti];
        hash ^=
            kKeys.tile[ti] ^ kKeys.row[static_cast<size_t>(k)][rowCount[static_cast<size_t>(k)]];
        if (rowCount[static_cast<size_t>(k)] == 2) {
            rowCount[static_cast<size_t>(k)] = 0;
            rowSize -= 2;
        } else {
            ++rowCount[static_cast<size_t>(k)];
            ++rowSize;
        }
        hash ^= kKeys.row[static_cast<size_t>(k)][rowCount[static_cast<size_t>(k)]];
        ++taken;
        path.push_back(t);
    }
    void Untake(int t) {
        const size_t ti = static_cast<size_t>(t);
        path.pop_back();
        --taken;
        const int k = kind[ti];
        hash ^= kKeys.row[static_cast<size_t>(k)][rowCount[static_cast<size_t>(k)]];
        if (rowCount[static_cast<size_t>(k)] == 0) {
            rowCount[static_cast<size_t>(k)] = 2;
            rowSize += 2;
        } else {
            --rowCount[static_cast<size_t>(k)];
            --rowSize;
        }
        hash ^=
            kKeys.tile[ti] ^ kKeys.row[static_cast<size_t>(k)][rowCount[static_cast<size_t>(k)]];
        for (int c = coversStart[ti]; c < coversStart[ti + 1]; ++c) {
            const int b = coversList[static_cast<size_t>(c)];
            if (above[static_cast<size_t>(b)]++ == 0)
                open[static_cast<size_t>(b) / 64] &= ~(1ull << (b % 64));
        }
        open[ti / 64] |= 1ull << (t % 64);
    }

    bool OverBudget() {
        if (nodes >= nodeLimit) return outOfBudget = true;
        if ((nodes & 0x3FFF) == 1 && std::chrono::steady_clock::now() > deadline)
            return outOfBudget = true;
        return false;
    }

    // True when the position can be won; the path then holds the winning taps.
    bool Search() {
        if (taken == n) return true;
        if (Seen(hash)) return false;
        // Moves, best first: complete a triple, then pair up, then start a kind; a tap that
        // fills the row without a triple loses at once and is never tried. Open tiles of one
        // kind that cover nothing lead to the same position, so one of them stands for all.
        struct Move {
            int tile;
            int score;
        };
        std::array<Move, kMaxSearchTiles> moves;
        int count = 0;
        uint32_t leafSeen[3] = {0, 0, 0};
        for (int w = 0; w < kWords; ++w)
            for (uint64_t bits = open[static_cast<size_t>(w)]; bits; bits &= bits - 1) {
                const int t = w * 64 + std::countr_zero(bits);
                const size_t ti = static_cast<size_t>(t);
                const int k = kind[ti];
                const int c = rowCount[static_cast<size_t>(k)];
                if (c < 2 && rowSize + 1 >= rules::kRowCapacity) continue;
                if (leaf[ti]) {
                    if (leafSeen[c] & (1u << k)) continue;
                    leafSeen[c] |= 1u << k;
                }
                const int uncovers = coversStart[ti + 1] - coversStart[ti];
                moves[static_cast<size_t>(count++)] = {t, (2 - c) * 64 - uncovers};
            }
        std::sort(moves.begin(), moves.begin() + count,
                  [](const Move& a, const Move& b) { return a.score < b.score; });
        for (int m = 0; m < count; ++m) {
            ++nodes;
            if (OverBudget()) return false;
            const int t = moves[static_cast<size_t>(m)].tile;
            Take(t);
            if (Search()) return true;
            Untake(t);
            if (outOfBudget) return false;
        }
        Remember(hash);
        return false;
    }
};

Solver::Solver() : impl_(std::make_unique<Impl>()) {}
Solver::~Solver() = default;

SolveResult Solver::Solve(const SearchBoard& board, const std::vector<int>& kinds,
                          const SolveLimits& limits) {
    SolveResult result;
    if (board.size() > kMaxSearchTiles || static_cast<int>(kinds.size()) != board.size())
        return result;
    for (int k : kinds)
        if (k < 1 || k >= kKinds) return result;
    Impl& s = *impl_;
    s.Load(board, kinds);
    // A table about twice the budget, between 64 Ki and 4 Mi entries.
    size_t want = 1u << 16;
    while (want < 2 * limits.nodes && want < (1u << 22)) want <<= 1;
    if (s.table.size() != want) s.table.assign(want, 0);
    s.salt = Mix(++solves_);
    s.nodes = 0;
    s.nodeLimit = limits.nodes;
    s.outOfBudget = false;
    s.deadline = std::chrono::steady_clock::now() +
                 std::chrono::microseconds(static_cast<int64_t>(limits.seconds * 1e6));
    const bool won = s.Search();
    result.nodes = s.nodes;
    if (won) {
        result.verdict = Verdict::Win;
        result.taps = s.path;
    } else {
        result.verdict = s.outOfBudget ? Verdict::Unknown : Verdict::NoWin;
    }
    return result;
}

const char* ToString(Verdict v) {
    switch (v) {
        case Verdict::Win:
            return "win";
        case Verdict::NoWin:
            return "no win";
        case Verdict::Unknown:
            return "unknown";
    }
    return "unknown";
}

}  // namespace levels
