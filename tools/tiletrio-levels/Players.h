#pragma once
// Models of people playing a deal, from naive to strong, used to tell how hard a level is:
// - greedy (PlayModel.h): a tile of a kind waiting in the row, else the kind with the most open
//   tiles;
// - careful: looks one tap ahead: finishes a triple when it can, else adds to a kind already in
//   the row, else takes the open tile that uncovers the most, and never fills the row without a
//   triple; ties go to a seeded random choice, never to the lower kind number;
// - planner: thinks a few taps ahead over what it can see (open tiles and the covered tiles that
//   show at least a corner; a tile hidden under a full cover is unknown until it shows), weighing
//   every tap onto a kind in the row and the few new kinds that uncover the most, and keeps the
//   row short and its kinds completable.
// None of them undoes a tap.
#include <cstdint>
#include <random>
#include <vector>

#include "SearchBoard.h"
#include "SearchState.h"

namespace levels {

struct PlayResult {
    bool won = false;
    int peakRow = 0;  // most tiles the row held after a tap (and its triple) was done
    int taps = 0;
};

PlayResult PlayCareful(const SearchBoard& board, const std::vector<int>& kinds, uint64_t tieSeed);

inline constexpr int kPlannerDepth = 3;
PlayResult PlayPlanned(const SearchBoard& board, const std::vector<int>& kinds, uint64_t tieSeed,
                       int depth = kPlannerDepth);

// The players' next tap in a position (-1: every tap left fills the row without a triple).
int CarefulChoice(const SearchState& s, std::mt19937_64& rng);
int PlannerChoice(const SearchBoard& board, const SearchState& s, std::mt19937_64& rng,
                  int depth = kPlannerDepth);

// The tiles of `board` that show nothing while every tile of `onBoard` stays: each quarter of
// their face lies under a higher tile. A tile exactly under another is the plain case.
std::vector<char> HiddenTiles(const SearchBoard& board, const std::vector<char>& onBoard);

}  // namespace levels
