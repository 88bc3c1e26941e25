#include "Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>

#include "SearchState.h"
#include "rules/BoardRules.h"

namespace levels {

struct Solver::Impl : SearchState {
    // Lost positions: buckets of two full hashes (the newer first); a lost entry only costs a
    // search again. Each solve salts its keys, so the old entries never match and need no
    // clearing.
    std::vector<uint64_t> table;
    uint64_t salt = 0;
    // Budget.
    uint64_t nodes = 0, nodeLimit = 0;
    std::chrono::steady_clock::time_point deadline;
    bool outOfBudget = false;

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
        ForOpen([&](int t) {
            const size_t ti = static_cast<size_t>(t);
            const int k = kind[ti];
            const int c = rowCount[static_cast<size_t>(k)];
            if (c < 2 && rowSize + 1 >= rules::kRowCapacity) return;
            if (leaf[ti]) {
                if (leafSeen[c] & (1u << k)) return;
                leafSeen[c] |= 1u << k;
            }
            moves[static_cast<size_t>(count++)] = {t, (2 - c) * 64 - Uncovers(t)};
        });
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
    Impl& s = *impl_;
    if (!s.Load(board, kinds)) return result;
    // A table about twice the budget, between 64 Ki and 4 Mi entries.
    size_t want = 1u << 16;
    while (want < 2 * limits.nodes && want < (1u << 22)) want <<= 1;
    if (s.table.size() != want) s.table.assign(want, 0);
    s.salt = MixBits(++solves_);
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
