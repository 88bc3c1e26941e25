#!/usr/bin/env bash
# Popups of the window game on a virtual display (Xvfb): how smoothly they open, and its memory
# over many openings. The game runs from the menu, pinned to one core, under /usr/bin/time -v,
# and opens and closes the level list, the settings, the shop and the spin wheel in turn, CYCLES
# times; then the star chest by itself. Every frame's start comes from TILETRIO_FRAME_LOG.
#   bench/measure_popups.sh BUILD_DIR [CYCLES]
# Prints per popup the frames a second over the 0.6 s after its tap and the longest gap between
# two frames there (medians and worst over the cycles), the resident memory after each cycle, and
# the peak. CORE=N picks the core.
set -euo pipefail
source "$(dirname "$0")/../scripts/deps"
tiletrio_install_missing "${TILETRIO_BENCH_PACKAGES[@]}"
build="$(cd "${1:?build directory}" && pwd)"
cycles="${2:-50}"
core="${CORE:-3}"
work="$(mktemp -d)"
display=":$((RANDOM % 400 + 600))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy

# name | the button that opens it | the button that closes it
popups=(
  "level-list|btnLevel|MenuCanvas/Menu/LevelPopup/popup/btnClose"
  "settings|btnSetting|MenuCanvas/Menu/SettingPopup/popup/btnClose"
  "shop|btnShop|ShopPopup2/popup/btnClose"
  "spin|btnSpin|SpinPopup/popup/btnClose"
)
open_at=3 step=3 # a popup opens every 3 s and closes 2.5 s later
taps=() opens=()
t=$open_at
for c in $(seq "$cycles"); do
  for entry in "${popups[@]}"; do
    IFS='|' read -r name opener closer <<<"$entry"
    taps+=(--tap "$opener@$t" --tap "$closer@$(awk -v t="$t" 'BEGIN { print t + 2.5 }')")
    opens+=("$name $c $t")
    t=$((t + step))
  done
done
end=$((t + 2))

# frames LOG FROM_S: frames a second over the 0.6 s from FROM_S, and the longest gap (ms).
frames() {
  awk -v a="$(awk -v t="$2" 'BEGIN { print t * 1000 }')" '
    $1 >= a && $1 < a + 600 { if (n) { g = $1 - last; if (g > worst) worst = g }; last = $1; n++ }
    END { printf "%.1f %.1f\n", n / 0.6, worst }' "$1"
}
# stats NAME: median and worst of the fps and gap columns of the lines of that popup.
stats() {
  awk -v n="$1" '$1 == n { print $3, $4 }' "$work/opened" | sort -n | awk '
    { fps[NR] = $1; gap[NR] = $2; if ($2 > worst) worst = $2; if (NR == 1 || $1 < low) low = $1 }
    END { printf "%6.1f fps median, %6.1f lowest; gap %5.1f ms median, %5.1f ms worst\n",
          fps[int((NR + 1) / 2)], low, gap[int((NR + 1) / 2)], worst }'
}

mkdir -p "$work/data"
TILETRIO_FRAME_LOG="$work/frames" /usr/bin/time -v -o "$work/time" taskset -c "$core" \
  "$build/apps/tiletrio/tiletrio" --seed 1 --data-dir "$work/data" "${taps[@]}" >/dev/null 2>"$work/err" &
timer=$!
start=$(date +%s.%N)
sleep 0.5
game=$(pgrep -P "$timer" || true)
: >"$work/rss"
elapsed() { awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN { print n - s }'; }
# The resident memory once a cycle: just before its first popup opens (cycle 0: the menu).
for c in $(seq 0 "$cycles"); do
  due=$(awk -v c="$c" -v o="$open_at" -v s="$step" -v n="${#popups[@]}" 'BEGIN { print o + c * n * s - 0.3 }')
  sleep "$(awk -v d="$due" -v n="$(elapsed)" 'BEGIN { print (d > n ? d - n : 0) }')"
  [ -n "$game" ] && awk -v c="$c" '/VmRSS/ { printf "%d %.1f\n", c, $2 / 1024 }' /proc/"$game"/status >>"$work/rss" 2>/dev/null || true
done
sleep "$(awk -v e="$end" -v n="$(elapsed)" 'BEGIN { print (e > n ? e - n : 0) }')"
kill "$game" 2>/dev/null || true
wait "$timer" 2>/dev/null || true
[ -s "$work/err" ] && cat "$work/err" >&2

: >"$work/opened"
for o in "${opens[@]}"; do
  read -r name c at <<<"$o"
  echo "$name $c $(frames "$work/frames" "$at")" >>"$work/opened"
done
echo "popups opening, $cycles times each (0.6 s from the tap):"
for entry in "${popups[@]}"; do
  name="${entry%%|*}"
  printf "  %-12s %s\n" "$name" "$(stats "$name")"
done
echo "resident memory after each cycle (MB):"
awk '{ printf "  %3d %6.1f  ", $1, $2; for (i = 0; i < $2 / 2; i++) printf "#"; print "" }' "$work/rss"
grep -E "Maximum resident" "$work/time" | sed 's/^\s*/  /'

# The star chest, by itself: it opens 0.3 s after the start and shows its prize by 3.5 s.
TILETRIO_FRAME_LOG="$work/chest" /usr/bin/time -v -o "$work/time" taskset -c "$core" \
  "$build/apps/tiletrio/tiletrio" --scene Showcase/ChestPopup --seed 1 --data-dir "$work/data" >/dev/null 2>&1 &
timer=$!
sleep 9
kill "$(pgrep -P "$timer")" 2>/dev/null || true
wait "$timer" 2>/dev/null || true
printf "  %-12s " chest
awk '$1 >= 300 && $1 < 3500 { if (n) { g = $1 - last; if (g > worst) worst = g }; last = $1; n++ }
     END { printf "%6.1f fps over 0.3-3.5 s, gap %5.1f ms worst\n", n / 3.2, worst }' "$work/chest"
grep -E "Maximum resident" "$work/time" | sed 's/^\s*/  /'
