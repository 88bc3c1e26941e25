#!/usr/bin/env bash
# Time from starting the window game to its first frame on screen, against the bare SDL2
# program set up the same way, offscreen and on a virtual display (Xvfb). Each run goes through
# strace, stopping only at execve and write (seccomp filter, so the loader runs at full speed):
# the first frame is the program's "first frame presented" line, the start is its execve, so the
# loader and the libraries it maps are counted. Prints medians, and each run's end for the whole
# process (the game also closes its store and SDL; the bare program just returns).
#   bench/measure_start.sh BUILD_DIR [RUNS]
# BASELINE=OTHER_BUILD_DIR also measures that build's game.
set -euo pipefail
source "$(dirname "$0")/../scripts/deps"
tiletrio_install_missing "${TILETRIO_BENCH_PACKAGES[@]}"
build="$(cd "${1:?build directory}" && pwd)"
runs="${2:-30}"
data="$(mktemp -d)"
trace="$(mktemp)"
xvfb=""
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$data" "$trace"' EXIT
export SDL_AUDIODRIVER=dummy

# one COMMAND...: prints "FIRST_FRAME_MS WHOLE_MS" of one run. The pause before it lets the
# display server finish with the last run's window; without it a program that connects sooner
# only waits longer for that.
one() {
  sleep 0.3
  strace -f --seccomp-bpf -ttt -e trace=execve,write -o "$trace" "$@" >/dev/null
  awk '/execve\(/ && !t0 { t0 = $2 }
       /first frame presented/ && !t1 { t1 = $2 }
       /\+\+\+ exited/ { t2 = $2 }
       END { printf "%.2f %.2f\n", (t1 - t0) * 1000, (t2 - t0) * 1000 }' "$trace"
}
# median COLUMN: the median of that column of the lines on stdin.
median() {
  awk -v c="$1" '{ print $c }' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
# all: $runs rounds, each running every program once in turn (so that the load of a shared
# machine falls on all of them alike), after a warm-up round; then each one's medians.
all() {
  local names=("bare SDL2" "game") cmds=(
    "$build/bench/reference/bare_sdl --exit-after-first-frame"
    "$build/apps/tiletrio/tiletrio --exit-after-first-frame --data-dir $data/game")
  if [ -n "${BASELINE:-}" ]; then
    names+=("game (baseline)")
    cmds+=("$BASELINE/apps/tiletrio/tiletrio --exit-after-first-frame --data-dir $data/baseline")
  fi
  rm -rf "${data:?}"/* && mkdir -p "$data/game" "$data/baseline"
  local i r
  for r in $(seq 0 "$runs"); do
    for i in "${!cmds[@]}"; do
      # shellcheck disable=SC2086  # each command is split into its words
      if [ "$r" -eq 0 ]; then one ${cmds[$i]} >/dev/null; else one ${cmds[$i]} >>"$data/$i"; fi
    done
  done
  for i in "${!cmds[@]}"; do
    printf "  %-22s first frame %6.1f ms   whole process %6.1f ms\n" "${names[$i]}" \
      "$(median 1 <"$data/$i")" "$(median 2 <"$data/$i")"
  done
}

echo "offscreen (SDL_VIDEODRIVER=offscreen), medians of $runs runs:"
SDL_VIDEODRIVER=offscreen all
display=":$((RANDOM % 400 + 600))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
echo "Xvfb, medians of $runs runs:"
DISPLAY="$display" all
