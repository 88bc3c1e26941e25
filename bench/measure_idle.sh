#!/usr/bin/env bash
# CPU share of the window game on a still level against a bare SDL2 loop that clears and
# presents 60 times a second, one after the other on one virtual display (Xvfb), both on one
# core. Counts the program's own CPU time and the display server's.
#   bench/measure_idle.sh BUILD_DIR [LEVEL] [SECONDS]
# BASELINE=OTHER_BUILD_DIR also measures that build's game; LEVELS=DIR plays DIR/NewLevel/.
set -euo pipefail
source "$(dirname "$0")/../scripts/deps"
tiletrio_install_missing "${TILETRIO_BENCH_PACKAGES[@]}"
build="$(cd "${1:?build directory}" && pwd)"
level="${2:-20}"
seconds="${3:-10}"
display=":$((RANDOM % 400 + 600))"
data="$(mktemp -d)"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$data"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# measure NAME COMMAND...: CPU share over $seconds, after 4 s of settling.
measure() {
  local name="$1"
  shift
  taskset -c "${CORE:-3}" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 4
  local p0 x0 p1 x1
  p0=$(ticks $pid) x0=$(ticks $xvfb)
  sleep "$seconds"
  p1=$(ticks $pid) x1=$(ticks $xvfb)
  kill $pid
  wait $pid 2>/dev/null || true
  local hz
  hz=$(getconf CLK_TCK)
  awk -v n="$name" -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v s="$seconds" -v hz="$hz" \
    'BEGIN { printf "%-28s program %5.1f%%  display server %5.1f%%  together %5.1f%% of a core\n", n, 100*p/hz/s, 100*x/hz/s, 100*(p+x)/hz/s }'
}
measure "bare SDL2 loop (60 fps)" "$build/bench/reference/bare_sdl" --seconds 1000
measure "game, still level $level" "$build/apps/tiletrio/tiletrio" --level "$level" --data-dir "$data" ${LEVELS:+--levels "$LEVELS"}
if [ -n "${BASELINE:-}" ]; then
  rm -rf "$data"/*
  measure "baseline game, level $level" "$BASELINE/apps/tiletrio/tiletrio" --level "$level" --data-dir "$data" ${LEVELS:+--levels "$LEVELS"}
fi
