#pragma once
// The board's rules for a player who waits for every tile to land: a tap takes an open tile
// into the row (right after the row's last tile of its kind), three alike leave the row, a full
// row without a triple loses, an empty board wins. The search, the greedy player and the level
// measures play on it; a property test holds it to the real game.
#include <vector>

#include "SearchBoard.h"

namespace levels {

enum class Outcome { Playing, Won, Lost };

struct RowTile {
    int kind = 0;
    int tile = 0;
    bool operator==(const RowTile&) const = default;
};

class PlayModel {
  public:
    PlayModel(const SearchBoard& board, std::vector<int> kinds);

    bool OnBoard(int tile) const { return onBoard_[static_cast<size_t>(tile)]; }
    // On the board and no tile above it left.
    bool IsOpen(int tile) const;
    // The open tiles in the board's order (floor by floor, each floor in creation order).
    std::vector<int> OpenTiles() const;
    // A tap takes a tile only while playing, with room in the row, on an open tile.
    bool CanTap(int tile) const;
    // Takes the tile (CanTap must hold) and applies the triple, win and loss rules.
    void Tap(int tile);

    const std::vector<RowTile>& row() const { return row_; }
    Outcome outcome() const { return outcome_; }
    int kind(int tile) const { return kinds_[static_cast<size_t>(tile)]; }
    const SearchBoard& board() const { return *board_; }

  private:
    const SearchBoard* board_;
    std::vector<int> kinds_;
    std::vector<char> onBoard_;
    std::vector<int> coverCount_;  // tiles above still on the board
    std::vector<int> boardOrder_;  // tile indices sorted by floor, then creation
    std::vector<RowTile> row_;
    int left_ = 0;
    Outcome outcome_ = Outcome::Playing;
};

// The greedy player of the headless plays: a tile of the leftmost row kind that has an open
// tile, else one of the kind with the most open tiles (the lowest kind on a tie); each time the
// first such tile in board order. Returns true when it wins. `largestOpen`, when given, is
// raised to the most tiles open at once during the play.
bool GreedyWins(const SearchBoard& board, const std::vector<int>& kinds,
                int* largestOpen = nullptr);
// The greedy player's next tile, or -1 when nothing can be tapped.
int GreedyChoice(const PlayModel& play);

}  // namespace levels
