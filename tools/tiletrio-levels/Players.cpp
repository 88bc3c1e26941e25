#include "Players.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "SearchState.h"
#include "rules/BoardRules.h"

namespace levels {

namespace {

// Tiles that open when `t` leaves: those it alone still covers.
int Opens(const SearchState& s, int t) {
    int opened = 0;
    for (int c = s.coversStart[static_cast<size_t>(t)];
         c < s.coversStart[static_cast<size_t>(t) + 1]; ++c)
        opened += s.above[static_cast<size_t>(s.coversList[static_cast<size_t>(c)])] == 1;
    return opened;
}

// A tap never fills the row without a triple.
bool Safe(const SearchState& s, int t) {
    return s.rowCount[s.kind[static_cast<size_t>(t)]] == 2 || s.rowSize + 1 < rules::kRowCapacity;
}

// Picks uniformly among the best-scored candidates.
class TieBreak {
  public:
    explicit TieBreak(std::mt19937_64& rng) : rng_(&rng) {}
    void Offer(int tile, double score) {
        if (best_ >= 0 && score < score_ - 1e-9) return;
        if (best_ < 0 || score > score_ + 1e-9) {
            best_ = tile, score_ = score, ties_ = 1;
            return;
        }
        // Reservoir choice among equals: each of the k tied so far kept with chance 1/k.
        if ((*rng_)() % static_cast<uint64_t>(++ties_) == 0) best_ = tile;
    }
    int best() const { return best_; }
    double score() const { return score_; }

  private:
    std::mt19937_64* rng_;
    int best_ = -1, ties_ = 0;
    double score_ = 0;
};

}  // namespace

int CarefulChoice(const SearchState& s, std::mt19937_64& rng) {
    TieBreak pick(rng);
    s.ForOpen([&](int t) {
        if (!Safe(s, t)) return;
        // Finishing a triple first, then adding to a kind in the row, then starting a kind; in
        // each, the tap that uncovers the most.
        const int inRow = s.rowCount[s.kind[static_cast<size_t>(t)]];
        pick.Offer(t, 1000.0 * inRow + Opens(s, t));
    });
    return pick.best();
}

namespace {

// The planner's view and search over one deal.
class Planner {
  public:
    Planner(const SearchBoard& board, SearchState& s, int depth)
        : board_(board), s_(s), depth_(depth), known_(static_cast<size_t>(s.n)) {}

    int Choose(std::mt19937_64& rng) {
        salt_ = rng();
        std::vector<char> onBoard(static_cast<size_t>(s_.n), 1);
        for (int t : s_.path) onBoard[static_cast<size_t>(t)] = 0;
        const std::vector<char> hidden = HiddenTiles(board_, onBoard);
        knownLeft_.fill(0);
        for (int t = 0; t < s_.n; ++t) {
            known_[static_cast<size_t>(t)] =
                onBoard[static_cast<size_t>(t)] && !hidden[static_cast<size_t>(t)];
            if (known_[static_cast<size_t>(t)]) ++knownLeft_[s_.kind[static_cast<size_t>(t)]];
        }
        TieBreak pick(rng);
        for (int t : Moves(kRootWidth)) {
            Take(t);
            pick.Offer(t, Value(depth_ - 1));
            Untake(t);
        }
        return pick.best();
    }

  private:
    static constexpr double kWin = 1e6, kStuck = -1e6;
    static constexpr int kRootWidth = 8, kWidth = 4;

    // Open, seen, safe taps worth a thought: every tap onto a kind in the row, and of the taps
    // that start a kind the `width` that uncover the most; open leaves of one kind are one move.
    std::vector<int> Moves(int width) const {
        std::vector<int> moves;
        std::vector<std::pair<uint64_t, int>> starts;  // (rank, tile), best first
        uint32_t leafSeen[3] = {0, 0, 0};
        s_.ForOpen([&](int t) {
            const size_t ti = static_cast<size_t>(t);
            if (!known_[ti] || !Safe(s_, t)) return;
            const int k = s_.kind[ti], c = s_.rowCount[static_cast<size_t>(k)];
            if (s_.leaf[ti]) {
                if (leafSeen[c] & (1u << k)) return;
                leafSeen[c] |= 1u << k;
            }
            if (c > 0)
                moves.push_back(t);
            else
                starts.emplace_back(StartRank(t), t);
        });
        const size_t keep = std::min(starts.size(), static_cast<size_t>(width));
        std::partial_sort(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(keep),
                          starts.end());
        for (size_t i = 0; i < keep; ++i) moves.push_back(starts[i].second);
        return moves;
    }

    // New kinds worth starting first: those with the most copies in sight, then the taps that
    // uncover the most, then a draw fixed for this decision (never the lower tile or kind).
    uint64_t StartRank(int t) const {
        const int copies = std::min(knownLeft_[s_.kind[static_cast<size_t>(t)]], 15);
        const int opens = std::min(Opens(s_, t), 15);
        return (static_cast<uint64_t>(15 - copies) << 60) |
               (static_cast<uint64_t>(15 - opens) << 56) |
               (MixBits(salt_ ^ static_cast<uint64_t>(t)) >> 8);
    }

    void Take(int t) {
        s_.Take(t);
        --knownLeft_[s_.kind[static_cast<size_t>(t)]];
    }
    void Untake(int t) {
        ++knownLeft_[s_.kind[static_cast<size_t>(t)]];
        s_.Untake(t);
    }

    double Value(int depth) {
        if (s_.taken == s_.n) return kWin + depth;
        if (depth == 0) return Evaluate();
        const std::vector<int> moves = Moves(kWidth);
        if (moves.empty()) return kStuck;
        double best = -std::numeric_limits<double>::infinity();
        for (int t : moves) {
            Take(t);
            best = std::max(best, Value(depth - 1));
            Untake(t);
            if (best >= kWin) break;
        }
        return best;
    }

    // A short row whose kinds can still be completed from what shows, and room to choose.
    double Evaluate() const {
        double score = -10.0 * s_.rowSize;
        for (int k = 1; k < kSearchKinds; ++k) {
            const int c = s_.rowCount[static_cast<size_t>(k)];
            if (c == 0) continue;
            score += knownLeft_[static_cast<size_t>(k)] >= 3 - c ? 2.0 * c : -6.0;
        }
        int open = 0;
        for (uint64_t w : s_.open) open += std::popcount(w);
        return score + 0.5 * std::min(open, 24);
    }

    const SearchBoard& board_;
    SearchState& s_;
    int depth_;
    std::vector<char> known_;  // seen when the move is chosen, still on the board
    std::array<int, kSearchKinds> knownLeft_{};
    uint64_t salt_ = 0;
};

template <class Choose>
PlayResult Play(const SearchBoard& board, const std::vector<int>& kinds, Choose&& choose) {
    PlayResult r;
    SearchState s;
    if (!s.Load(board, kinds)) return r;
    while (s.taken < s.n) {
        const int t = choose(s);
        if (t < 0) return r;  // only taps that fill the row are left: lost
        s.Take(t);
        ++r.taps;
        r.peakRow = std::max(r.peakRow, s.rowSize);
    }
    r.won = true;
    return r;
}

}  // namespace

std::vector<char> HiddenTiles(const SearchBoard& board, const std::vector<char>& onBoard) {
    const int n = board.size();
    std::vector<char> hidden(static_cast<size_t>(n), 0);
    for (int t = 0; t < n; ++t) {
        const BoardTile& tile = board.tiles[static_cast<size_t>(t)];
        if (!onBoard[static_cast<size_t>(t)] || board.coveredBy[static_cast<size_t>(t)].empty())
            continue;
        // The face's quarters; a higher tile covers a quarter when its centre lies within half
        // a step of the quarter's centre on both axes (tiles stand on a half-step grid).
        const float step = board.step, q = step / 4, reach = step / 2 - 1e-3f;
        int covered = 0;
        for (float dx : {-q, q})
            for (float dy : {-q, q})
                for (int u : board.coveredBy[static_cast<size_t>(t)]) {
                    const BoardTile& up = board.tiles[static_cast<size_t>(u)];
                    if (onBoard[static_cast<size_t>(u)] && std::abs(up.x - tile.x - dx) < reach &&
                        std::abs(up.y - tile.y - dy) < reach) {
                        ++covered;
                        break;
                    }
                }
        hidden[static_cast<size_t>(t)] = covered == 4;
    }
    return hidden;
}

PlayResult PlayCareful(const SearchBoard& board, const std::vector<int>& kinds, uint64_t tieSeed) {
    std::mt19937_64 rng(tieSeed);
    return Play(board, kinds, [&](const SearchState& s) { return CarefulChoice(s, rng); });
}

int PlannerChoice(const SearchBoard& board, const SearchState& s, std::mt19937_64& rng, int depth) {
    // The planner searches on a copy: the play's own position stays as it was.
    SearchState copy = s;
    return Planner(board, copy, depth).Choose(rng);
}

PlayResult PlayPlanned(const SearchBoard& board, const std::vector<int>& kinds, uint64_t tieSeed,
                       int depth) {
    std::mt19937_64 rng(tieSeed);
    return Play(board, kinds,
                [&](const SearchState& s) { return PlannerChoice(board, s, rng, depth); });
}

}  // namespace levels
