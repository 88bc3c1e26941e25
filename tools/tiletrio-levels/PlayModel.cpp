/*
 * Plays a deal one tap at a time for the greedy player and other callers. The constructor turns
 * the board's cover lists into a count per tile, and each tap lowers the counts of the tiles
 * beneath, so a tile is open once its count reaches zero. Callers check CanTap or take a tile from
 * GreedyChoice, then call Tap, which updates board, row and outcome together. GreedyWins repeats
 * this until the outcome changes or no choice is left.
 */
#include "PlayModel.h"

#include <algorithm>
#include <map>

#include "rules/BoardRules.h"

namespace levels {

// Only a pointer to the board is kept, so the board must outlive the model; the kinds are owned
// here.
PlayModel::PlayModel(const SearchBoard& board, std::vector<int> kinds)
    : board_(&board), kinds_(std::move(kinds)) {
    const size_t n = board.tiles.size();
    onBoard_.assign(n, 1);
    coverCount_.resize(n);
    for (size_t i = 0; i < n; ++i) coverCount_[i] = static_cast<int>(board.coveredBy[i].size());
    for (size_t i = 0; i < n; ++i) boardOrder_.push_back(static_cast<int>(i));
    std::stable_sort(boardOrder_.begin(), boardOrder_.end(), [&](int a, int b) {
        return board.tiles[static_cast<size_t>(a)].floor <
               board.tiles[static_cast<size_t>(b)].floor;
    });
    left_ = static_cast<int>(n);
    if (n == 0) outcome_ = Outcome::Won;
}

bool PlayModel::IsOpen(int tile) const {
    return OnBoard(tile) && coverCount_[static_cast<size_t>(tile)] == 0;
}

std::vector<int> PlayModel::OpenTiles() const {
    std::vector<int> open;
    for (int t : boardOrder_)
        if (IsOpen(t)) open.push_back(t);
    return open;
}

bool PlayModel::CanTap(int tile) const {
    return outcome_ == Outcome::Playing && static_cast<int>(row_.size()) < rules::kRowCapacity &&
           tile >= 0 && tile < static_cast<int>(kinds_.size()) && IsOpen(tile);
}

void PlayModel::Tap(int tile) {
    onBoard_[static_cast<size_t>(tile)] = 0;
    --left_;
    for (int below : board_->covers[static_cast<size_t>(tile)])
        --coverCount_[static_cast<size_t>(below)];

    std::vector<int> rowKinds;
    for (const RowTile& r : row_) rowKinds.push_back(r.kind);
    const int k = kind(tile);
    row_.insert(row_.begin() + rules::InsertionIndex(rowKinds, k), RowTile{k, tile});
    rowKinds.clear();
    for (const RowTile& r : row_) rowKinds.push_back(r.kind);

    const std::vector<int> triple = rules::FindTriple(rowKinds, k);
    if (triple.size() == 3) {
        // Erasing from the back keeps the remaining positions valid: for 1, 2, 3 it removes 3,
        // then 2, then 1. This needs the positions in ascending order.
        for (auto it = triple.rbegin(); it != triple.rend(); ++it) row_.erase(row_.begin() + *it);
        if (left_ == 0) outcome_ = Outcome::Won;
    } else if (rules::IsGameOver(rowKinds)) {
        outcome_ = Outcome::Lost;
    }
}

int GreedyChoice(const PlayModel& play) {
    if (play.outcome() != Outcome::Playing || play.row().size() >= rules::kRowCapacity) return -1;
    const std::vector<int> open = play.OpenTiles();
    for (const RowTile& r : play.row())
        for (int t : open)
            if (play.kind(t) == r.kind) return t;
    std::map<int, std::vector<int>> byKind;
    for (int t : open) byKind[play.kind(t)].push_back(t);
    int best = -1;
    size_t most = 0;
    // The map runs from the lowest kind up and only a strictly larger group replaces the best, so
    // with three open tiles each of kinds 2 and 5, kind 2 stays.
    for (const auto& [kind, tiles] : byKind)
        if (tiles.size() > most) {
            most = tiles.size();
            best = tiles.front();
        }
    return best;
}

bool GreedyWins(const SearchBoard& board, const std::vector<int>& kinds, int* largestOpen) {
    PlayModel play(board, kinds);
    while (play.outcome() == Outcome::Playing) {
        if (largestOpen)
            *largestOpen = std::max(*largestOpen, static_cast<int>(play.OpenTiles().size()));
        const int t = GreedyChoice(play);
        // No choice while still playing ends the loop, and the play counts as not won.
        if (t < 0) break;
        play.Tap(t);
    }
    return play.outcome() == Outcome::Won;
}

}  // namespace levels
