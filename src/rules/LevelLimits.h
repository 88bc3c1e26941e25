#pragma once
// What a level file may hold. The reader refuses anything outside these bounds with a message;
// tools that write or check levels include this header so that they agree with the game.
//
// The largest shipped level has 147 tiles on 5 floors with 15 kinds of item; the bounds leave
// generous room above that while keeping a level playable (physics, dealing and drawing stay
// well inside a frame) and every number far from the limits of its type.
#include <cstddef>
#include <cstdint>

namespace rules {

inline constexpr int kMaxFloors = 5;
// Item numbers run 1..kMaxItemKinds (one picture each); the list names at most that many.
inline constexpr int kMaxItemKinds = 20;
// Tiles over all floors: at least 3, a multiple of three, at most this.
inline constexpr int kMaxLevelTiles = 999;
// Cell coordinates lie within +-kMaxCellCoordinate; one floor spans at most kMaxFloorSpan cells
// either way (real boards are about a dozen cells across).
inline constexpr int kMaxCellCoordinate = 1000;
inline constexpr int kMaxFloorSpan = 200;
// Floor and board positions in world units (a tile is about one unit; the screen ten across).
inline constexpr float kMaxPosition = 100;
// The board's scale.
inline constexpr float kMinScale = 0.05f, kMaxScale = 20;
// "config.timeA": seconds of grace before the star score drains.
inline constexpr float kMaxGraceSeconds = 3600;
// "config.listScrore_Stars": thresholds on the 0..100 star score, never going down.
inline constexpr float kMaxStarScore = 100;
// "config.listRewards_CoinValue", "config.listXReward_Value": coins and multipliers, 0..this.
inline constexpr int32_t kMaxReward = 1000000;
// "config.listXReward_Percent": 0..100 each.
inline constexpr int32_t kMaxPercent = 100;
// JSON nesting: the format itself nests five deep (level, floors, floor, cells, cell).
inline constexpr int kMaxJsonDepth = 8;
// The file itself: the largest level takes a few kilobytes.
inline constexpr std::size_t kMaxLevelFileBytes = 1 << 20;

}  // namespace rules
