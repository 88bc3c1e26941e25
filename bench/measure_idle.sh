#!/usr/bin/env bash
# CPU of the window game on each of its screens against a bare SDL2 loop that clears and presents
# 60 times a second, both running at once: each on its own virtual display (Xvfb) and its own
# core (program and display server pinned together), displays and cores swapped every round.
# CPU is every thread's run time (schedstat) of the program and of its display server.
#   bench/measure_idle.sh BUILD_DIR [ROUNDS] [SECONDS] [STATE...]
# Prints one line per state and round, then per state the medians and the game's share of the
# bare loop's CPU with the display server. STATE names come from the table below (default: all).
# LEVELS=DIR plays DIR/NewLevel/ for the level states; CORES="A B" picks the two cores.
set -euo pipefail
source "$(dirname "$0")/../scripts/deps"
tiletrio_install_missing "${TILETRIO_BENCH_PACKAGES[@]}"
build="$(cd "${1:?build directory}" && pwd)"
rounds="${2:-4}"
seconds="${3:-20}"
shift $(($# < 3 ? $# : 3))
read -r -a cores <<<"${CORES:-3 4}"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy

# Boards of a given number of tiles on five floors (for "the cost grows with tiles"), past the
# levels that teach.
boards="$work/boards"
python3 - "$boards" <<'EOF'
import json, os, sys
root = os.path.join(sys.argv[1], "NewLevel")
os.makedirs(root)
for level, tiles in ((101, 30), (102, 300), (103, 999)):
    floors, left = [], tiles
    for f in range(5):
        n = left // (5 - f)
        side = max(1, int((n - 1) ** 0.5) + 1)
        cells = [[i % side - side // 2, i // side - side // 2] for i in range(n)]
        floors.append({"position": [0.25 * (f % 2), 0.25 * (f % 2)], "cells": cells})
        left -= n
    scale = min(1.0, 7.0 / max(7, int((tiles / 5) ** 0.5) + 1))
    json.dump({"items": list(range(1, 11)), "floors": floors, "scale": scale},
              open(os.path.join(root, f"Level{level}.json"), "w"))
EOF

# name | game options | what runs meanwhile (with DISPLAY and WID set) | settle s | measured s
# (the last two default to 6 and SECONDS). The wheel turns for 5 s after its button is tapped.
states=(
  "still-level|--level 20 ${LEVELS:+--levels $LEVELS}|||"
  "menu|--seed 1|||"
  "level-list|--seed 1 --tap btnLevel@3|||"
  "level-list-scrolling|--seed 1 --tap btnLevel@3|scroll||"
  "settings|--seed 1 --tap btnSetting@3|||"
  "pause|--level 20 --popup pause ${LEVELS:+--levels $LEVELS}|||"
  "spin-turning|--scene Showcase/SpinPopup --seed 1 --tap btnCoin@3||3.5|4"
  "chest|--scene Showcase/ChestPopup --seed 1|||"
  "board-30|--level 101 --levels $boards|||"
  "board-300|--level 102 --levels $boards|||"
  "board-999|--level 103 --levels $boards|||"
)

# While the list is up: the mouse wheel over the window, a notch every 50 ms, down then up.
scroll() {
  local i
  while :; do
    for i in $(seq 30); do xdotool mousemove --window "$WID" 270 480 click 5; sleep 0.05; done
    for i in $(seq 30); do xdotool mousemove --window "$WID" 270 480 click 4; sleep 0.05; done
  done
}

cpu_ns() { # PID: run time of every thread so far
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'
}

# run DISPLAY_NUMBER CORE OUT ACTION COMMAND...: starts a display server and the program on
# CORE, waits for it to settle, runs the action, and writes "program_ns server_ns" to OUT.
run() {
  local dnum="$1" core="$2" out="$3" action="$4"
  shift 4
  taskset -c "$core" Xvfb ":$dnum" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  pids+=("$xvfb")
  sleep 1
  DISPLAY=":$dnum" taskset -c "$core" "$@" >/dev/null 2>"$out.log" &
  local pid=$!
  pids+=("$pid")
  sleep "$settle"
  local act=""
  if [ -n "$action" ]; then
    WID=$(DISPLAY=":$dnum" xdotool search --pid "$pid" 2>/dev/null | head -1 || true)
    DISPLAY=":$dnum" WID="$WID" "$action" &
    act=$!
    pids+=("$act")
    sleep 1
  fi
  local p0 x0 p1 x1
  p0=$(cpu_ns "$pid") x0=$(cpu_ns "$xvfb")
  sleep "$measured"
  p1=$(cpu_ns "$pid") x1=$(cpu_ns "$xvfb")
  [ -n "$act" ] && kill "$act" 2>/dev/null
  kill -0 "$pid" 2>/dev/null || { echo "$* ended early:" && cat "$out.log"; } >&2
  kill "$pid" "$xvfb" 2>/dev/null || true
  wait "$pid" "$xvfb" 2>/dev/null || true
  echo "$((p1 - p0)) $((x1 - x0))" >"$out"
}

pct() { awk -v ns="$1" -v s="$measured" 'BEGIN { printf "%.1f", 100 * ns / (s * 1e9) }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

wanted=("$@")
printf "%-22s %5s %22s %22s %7s %7s\n" state round "bare: program+server %" "game: program+server %" "ratio" "w/o X"
for entry in "${states[@]}"; do
  IFS='|' read -r name options action settle measured <<<"$entry"
  settle="${settle:-6}" measured="${measured:-$seconds}"
  if [ ${#wanted[@]} -gt 0 ] && ! printf '%s\n' "${wanted[@]}" | grep -qx "$name"; then continue; fi
  : >"$work/ratios" && : >"$work/ratios-own"
  for r in $(seq "$rounds"); do
    da=$((RANDOM % 300 + 600)) db=$((RANDOM % 300 + 300))
    ca="${cores[$((r % 2))]}" cb="${cores[$(((r + 1) % 2))]}"
    data="$work/data-$name-$r" && mkdir -p "$data"
    # Coins enough to spin the wheel for a price.
    printf 'set coin 100000\nquit\n' | "$build/apps/tiletrio/tiletrio-driver" --data-dir "$data" >/dev/null
    # shellcheck disable=SC2086  # the options are split into words
    run "$da" "$ca" "$work/bare" "" "$build/bench/reference/bare_sdl" --seconds 100000 &
    run "$db" "$cb" "$work/game" "$action" "$build/apps/tiletrio/tiletrio" $options --data-dir "$data" &
    wait
    read -r bp bx <"$work/bare"
    read -r gp gx <"$work/game"
    ratio=$(awk -v g=$((gp + gx)) -v b=$((bp + bx)) 'BEGIN { printf "%.2f", g / b }')
    own=$(awk -v g="$gp" -v b="$bp" 'BEGIN { printf "%.2f", g / b }')
    echo "$ratio" >>"$work/ratios" && echo "$own" >>"$work/ratios-own"
    echo "$name $(pct "$bp") $(pct "$bx") $(pct "$gp") $(pct "$gx")" >>"$work/rows"
    printf "%-22s %5s %10s + %-10s %10s + %-10s %6s× %6s×\n" "$name" "$r" "$(pct "$bp")" "$(pct "$bx")" \
      "$(pct "$gp")" "$(pct "$gx")" "$ratio" "$own"
  done
  printf "%-22s %5s %53s %6s× %6s×\n" "$name" median "" "$(median <"$work/ratios")" "$(median <"$work/ratios-own")"
done
