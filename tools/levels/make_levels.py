#!/usr/bin/env python3
"""Writes the starter levels assets/NewLevel/Level1.json ... Level20.json.

Each level is drawn here floor by floor as ASCII art ('#' = a tile, '.' = empty), bottom floor
first. A floor's art is centred on the board: when its width (or height) is even, its container
is shifted by half a cell, so a floor whose art differs in parity from the one below straddles
it and every upper tile rests on two or four lower ones. An optional shift moves a floor by
further half cells. The script refuses a level whose cell count is not a multiple of three
(every item must come in triples) or that does not fit the 9:16 play area.

Run from the repository root: python3 tools/levels/make_levels.py
"""
import json
import os
import sys

CELL = 1.2
MAX_COLS = 9   # the play area is about 9 cells across at scale 1
MAX_ROWS = 12

# (items, [floor art ...], options). A floor is a list of rows, top row first, or a pair
# (rows, (shift_x, shift_y)) with shifts in half cells.
LEVELS = []


def level(items, floors, **options):
    LEVELS.append((items, floors, options))


# 1: two floors, three kinds; floor 1 also receives the first tutorial's three tiles at cells
# (0, 0), (-1, 0), (-2, 0), so its own cells stay clear of that row. Written out by hand below.
LEVEL1 = {
    "items": [1, 2, 3],
    "floors": [
        {"position": [-0.6, 0.0],
         "cells": [[x, y] for y in (-1, 0, 1) for x in (-1, 0, 1, 2)]},
        {"position": [1.2, 0.6], "cells": [[-2, -1], [-1, -1], [0, -1]]},
    ],
    "position": [0.0, 1.2],
}

# 2: a small pyramid.
level([4, 5, 6, 7], [
    ["####",
     "####",
     "####"],
    ["###",
     "###"],
])

# 3: a heart over a heart.
level([2, 8, 9, 10, 11], [
    [".##.##.",
     "#######",
     "#######",
     ".#####.",
     "..###..",
     "...#..."],
    ["##.##",
     "#####",
     ".###."],
])

# 4: a frame with a roof and a lid.
level([1, 3, 5, 12, 13], [
    ["######",
     "#....#",
     "#....#",
     "#....#",
     "######"],
    ["#####",
     "#...#",
     "#####"],
    ["###"],
])

# 5: a diamond in three layers.
level([6, 7, 14, 15, 16, 2], [
    ["...#...",
     "..###..",
     ".#####.",
     "#######",
     ".#####.",
     "..###..",
     "...#..."],
    ["..##..",
     ".####.",
     "######",
     ".####.",
     "..##.."],
    ["###",
     "###",
     "#.#"],
])

# 6: two towers joined by a bridge.
level([3, 4, 9, 17, 18, 19], [
    ["##...##",
     "##...##",
     "#######",
     "##...##",
     "##...##"],
    ["#....#",
     "######",
     "######",
     "#....#"],
    ["#...#",
     "#####",
     "#...#"],
])

# 7: a cross.
level([1, 5, 8, 11, 13, 16, 20], [
    ["..###..",
     "..###..",
     "#######",
     "#######",
     "#######",
     "..###..",
     "..###.."],
    [".####.",
     "######",
     "######",
     ".####."],
    [".#.",
     "###",
     "###",
     "###"],
])

# 8: a flower: petals around a heart.
level([2, 6, 10, 12, 14, 15, 19], [
    [".##.##.",
     "#######",
     "##...##",
     ".#...#.",
     "##...##",
     "#######",
     ".##.##."],
    ["..##..",
     ".####.",
     "######",
     "######",
     ".####.",
     "..##.."],
    ["###",
     "#.#",
     "#.#"],
])

# 9: a stepped pyramid of four floors.
level([1, 4, 7, 9, 12, 15, 17, 18], [
    ["#######",
     "#######",
     "#######",
     "#######",
     "#######"],
    ["######",
     "######",
     "######",
     "######"],
    ["#####",
     "#...#",
     "#####"],
    ["##",
     "##"],
])

# 10: a butterfly.
level([3, 5, 8, 10, 11, 13, 16, 20], [
    ["###...###",
     "####.####",
     "#########",
     ".#######.",
     "####.####",
     "###...###"],
    ["##....##",
     "###..###",
     "########",
     "###..###",
     "##....##"],
    ["##..##",
     "######",
     "##..##"],
    ["####"],
])

# 11: a house with a roof.
level([2, 4, 6, 7, 9, 14, 17, 18, 19], [
    ["....#....",
     "...###...",
     "..#####..",
     ".#######.",
     "#########",
     ".#######.",
     ".##...##.",
     ".##...##.",
     ".#######."],
    ["...##...",
     "..####..",
     ".######.",
     "########",
     ".##..##.",
     ".######."],
    ["..#..",
     ".###.",
     "#####",
     "#...#"],
    ["##",
     "##",
     "#."],
])

# 12: rings.
level([1, 3, 5, 8, 10, 12, 13, 15, 16, 20], [
    ["..#####..",
     ".#######.",
     "###...###",
     "##.....##",
     "##.....##",
     "###...###",
     ".#######.",
     "..#####.."],
    ["..####..",
     ".######.",
     "##....##",
     "##....##",
     ".######.",
     "..####.."],
    [".###.",
     "##.##",
     "#...#",
     "##.##",
     ".###."],
    ["##"],
])

# 13: a tree.
level([2, 5, 6, 9, 11, 14, 16, 18, 19, 20], [
    ["....#....",
     "...###...",
     "..#####..",
     ".#######.",
     "..#####..",
     ".#######.",
     "#########",
     "....#....",
     "...###..."],
    ["...##...",
     "..####..",
     ".######.",
     "..####..",
     ".######.",
     "########"],
    ["..#..",
     ".###.",
     "#####",
     ".###.",
     "#####"],
    ["##",
     "##",
     "#."],
])

# 14: a wide bowl.
level([1, 3, 4, 7, 8, 10, 12, 13, 15, 17, 19], [
    ["#########",
     "#########",
     ".#######.",
     ".#######.",
     "..#####..",
     "...###..."],
    ["########",
     "########",
     ".######.",
     "..####..",
     "...##..."],
    ["#######",
     "#.....#",
     ".#####.",
     "..###.."],
    ["######",
     "..##.."],
])

# 15: a five-floor pyramid.
level([2, 3, 5, 6, 8, 9, 11, 14, 16, 17, 18, 20], [
    ["#########",
     "#########",
     "#########",
     "#########",
     "#########",
     "#########",
     "#########"],
    ["########",
     "#......#",
     "#......#",
     "#......#",
     "#......#",
     "########"],
    ["#######",
     "#.....#",
     "#.....#",
     "#######"],
    ["######",
     "#....#",
     "######"],
    ["#####",
     "#####"],
])

# 16: a heart in five layers.
level([1, 2, 4, 6, 7, 10, 12, 13, 15, 16, 19, 20], [
    [".###.###.",
     "#########",
     "#########",
     "#########",
     ".#######.",
     "..#####..",
     "...###...",
     "....#...."],
    [".##..##.",
     "########",
     "########",
     ".######.",
     "..####..",
     "...##..."],
    [".##.##.",
     "#######",
     ".#####.",
     "..###.."],
    ["##..##",
     "######",
     ".####."],
    ["###",
     "###"],
])

# 17: a castle.
level([1, 3, 5, 7, 9, 11, 12, 14, 15, 17, 18, 19, 20], [
    ["#.#.#.#.#",
     "#########",
     "##.....##",
     "##.....##",
     "##.....##",
     "#########",
     "#########"],
    ["##.##.##",
     "########",
     "#......#",
     "#......#",
     "########",
     "########"],
    ["#.#.#.#",
     "#######",
     "#.....#",
     "#######"],
    ["######",
     "#....#",
     "######"],
    ["#.#.#",
     "#####"],
])

# 18: a spiral of steps.
level([2, 3, 4, 6, 8, 9, 10, 13, 14, 16, 17, 18, 20], [
    ["#########",
     "#.......#",
     "#.#####.#",
     "#.#...#.#",
     "#.#.#.#.#",
     "#.#...#.#",
     "#.#####.#",
     "#.......#",
     "#########"],
    ["########",
     "#......#",
     "#.####.#",
     "#.#..#.#",
     "#.####.#",
     "#......#",
     "########"],
    ["#######",
     "#.....#",
     "#.###.#",
     "#.....#",
     "#######"],
    ["######",
     "#....#",
     "######"],
    ["####"],
])

# 19: a star.
level([1, 2, 4, 5, 7, 8, 11, 12, 13, 15, 16, 18, 19, 20], [
    ["....#....",
     "...###...",
     "#########",
     ".#######.",
     "..#####..",
     ".#######.",
     "###...###",
     "##.....##"],
    ["...##...",
     "########",
     ".######.",
     "..####..",
     ".######.",
     "###..###"],
    ["...#...",
     "#######",
     ".#####.",
     ".#####.",
     "##...##"],
    ["..##..",
     "######",
     ".####.",
     "##..##"],
    ["####",
     "####"],
])

# 20: the big one: a rounded mound of five floors, fifteen kinds, about 150 tiles.
level([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20], [
    ["..#####..",
     ".#######.",
     "#########",
     "#########",
     "#########",
     "#########",
     ".#######.",
     "..#####.."],
    ["..####..",
     ".######.",
     "########",
     "########",
     "########",
     ".######.",
     "..####.."],
    [".#####.",
     "#######",
     "#######",
     ".#####."],
    [".####.",
     "######",
     ".####."],
    ["###",
     "##."],
])


def floor_cells(art, shift):
    rows = len(art)
    cols = max(len(r) for r in art)
    cx, cy = (cols - 1) // 2, (rows - 1) // 2
    cells = []
    for r, line in enumerate(art):
        for c, ch in enumerate(line):
            if ch == "#":
                cells.append([c - cx, (rows - 1 - r) - cy])
    # Even widths and heights centre on a half cell.
    px = -CELL / 2 if cols % 2 == 0 else 0.0
    py = -CELL / 2 if rows % 2 == 0 else 0.0
    px += shift[0] * CELL / 2
    py += shift[1] * CELL / 2
    return cells, [round(px, 4), round(py, 4)], cols, rows


def build(number, items, floors, options):
    out_floors = []
    widest, tallest = 0, 0
    for f in floors:
        art, shift = (f if isinstance(f, tuple) else (f, (0, 0)))
        cells, pos, cols, rows = floor_cells(art, shift)
        widest, tallest = max(widest, cols), max(tallest, rows)
        out_floors.append({"position": pos, "cells": cells})
    count = sum(len(f["cells"]) for f in out_floors)
    if count % 3:
        sys.exit(f"Level{number}: {count} cells is no multiple of three")
    if widest > MAX_COLS or tallest > MAX_ROWS:
        sys.exit(f"Level{number}: {widest}x{tallest} cells does not fit the play area")
    level = {"items": items, "floors": out_floors, "position": [0.0, options.get("y", 1.2)]}
    return level, count


def write(path, level):
    with open(path, "w") as fh:
        fh.write("{\n")
        fh.write(f'  "items": {json.dumps(level["items"])},\n')
        fh.write('  "floors": [\n')
        for i, f in enumerate(level["floors"]):
            sep = "," if i + 1 < len(level["floors"]) else ""
            fh.write(f'    {{"position": {json.dumps(f["position"])}, "cells": {json.dumps(f["cells"])}}}{sep}\n')
        fh.write("  ],\n")
        fh.write(f'  "position": {json.dumps(level["position"])}\n')
        fh.write("}\n")


def main():
    out_dir = os.path.join("assets", "NewLevel")
    os.makedirs(out_dir, exist_ok=True)
    write(os.path.join(out_dir, "Level1.json"), LEVEL1)
    print("Level1: 2 floors, 3 items, 15 cells (+3 tutorial tiles)")
    for i, (items, floors, options) in enumerate(LEVELS, start=2):
        level, count = build(i, items, floors, options)
        write(os.path.join(out_dir, f"Level{i}.json"), level)
        print(f"Level{i}: {len(floors)} floors, {len(items)} items, {count} cells")


if __name__ == "__main__":
    main()
