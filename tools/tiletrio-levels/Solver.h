#pragma once
// An exact solver for one deal: depth-first search over the taken tiles and the row, with a
// table of positions already proven lost, moves that complete a triple tried first, and no move
// that fills the row without a triple. Within a node and a time budget it finds a winning tap
// sequence, proves there is none, or gives up.
#include <cstdint>
#include <memory>
#include <vector>

#include "SearchBoard.h"

namespace levels {

enum class Verdict { Win, NoWin, Unknown };

struct SolveLimits {
    uint64_t nodes = 1'000'000;
    double seconds = 5;
};

struct SolveResult {
    Verdict verdict = Verdict::Unknown;
    std::vector<int> taps;  // the winning sequence of tile indices
    uint64_t nodes = 0;     // taps tried
};

// Reusable search memory (the table of lost positions); one per thread.
class Solver {
  public:
    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    SolveResult Solve(const SearchBoard& board, const std::vector<int>& kinds,
                      const SolveLimits& limits);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    uint64_t solves_ = 0;
};

const char* ToString(Verdict v);

}  // namespace levels
