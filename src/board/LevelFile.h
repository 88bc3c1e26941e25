#pragma once
// Level files: "NewLevel/Level<N>.json" under the assets (or the directory that overrides
// "NewLevel/"). Reading checks everything the board relies on and refuses a bad file with one
// message naming the file and the fault; a refused level never starts.
//
//   {"items": [1, 4, 7], "floors": [{"position": [0, 0], "cells": [[-1, 0], [0, 0]]}, ...],
//    "scale": 1.0, "position": [0, 0], "config": {"timeA": 5.0, ...}}
//
// Numbers are read exactly: an item or cell that is no whole number in range is refused (never
// wrapped to 32 bits), and so is a number outside the bounds of rules/LevelLimits.h: at most
// kMaxLevelTiles tiles (a multiple of three, at least three), kMaxItemKinds items, positions,
// scale, grace time, star thresholds (never going down) and rewards (never negative) in sane
// ranges. A text nested deeper than the format uses, or larger than any level, is refused before
// it is parsed. A message quotes at most the beginning of a value.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/CellGridLayer.h"
#include "board/ConfigLevelGame.h"
#include "board/ItemTileData.h"
#include "platform/Math.h"
#include "progress/Config.h"
#include "rules/LevelLimits.h"

struct LevelFloor {
    eng::Vec2 position;             // local position of the floor's container
    std::vector<Vector2Int> cells;  // occupied cells, any order
};

struct LevelFile {
    std::vector<Config::ITEM_TYPE> items;
    std::vector<LevelFloor> floors;  // bottom first, 1..5
    float scale = 1;
    eng::Vec2 position;
    ConfigLevelGame config;

    int CellCount() const;
};

struct LevelLoad {
    std::optional<LevelFile> level;
    std::string error;        // "<file>: <fault>" when refused
    std::string file, fault;  // the two parts of the error
    static LevelLoad Refused(const std::string& file, const std::string& fault);
    explicit operator bool() const { return level.has_value(); }
};

using rules::kMaxFloors;
using rules::kMaxFloorSpan;

// "NewLevel/Level" + number.
std::string LevelResourcePath(int levelNumber);
// Reads and checks level `levelNumber` through the resources.
LevelLoad LoadLevelFile(int levelNumber);
// Reads and checks a level file by its path, with the refusals of the game: what is no regular
// file (a FIFO, a device, a directory) and a file past kMaxLevelFileBytes are never read.
LevelLoad ReadLevelFileAt(const std::string& file, int levelNumber);
// Checks the text of a level file; `fileName` goes into the message.
LevelLoad ParseLevelFile(std::string_view text, const std::string& fileName, int levelNumber);
