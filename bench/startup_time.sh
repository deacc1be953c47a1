#!/usr/bin/env bash
# How long the game takes from its start to its first drawn frame and to the home view's
# first frame (the second scene), in a window, against a bare SDL window drawing its first
# frame; how long a headless run of one frame and of 300 frames takes; and the peak memory
# of the game against bare SDL in the same run: in a window over 300 frames of the home view,
# in a window played on to level 260's board (with xdotool), and headless over 300 frames
# (against SDL's software renderer drawing one frame). Runs alternate, medians of RUNS.
# Needs a display for the window figures (an Xvfb will do).
# Usage: bench/startup_time.sh [BUILD_DIR] [RUNS]
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-5}
GAME="$BUILD/src/triptych"
BARE="$BUILD/bench/window_frame_bench"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
ratio() { echo "scale=2; $1 / $2" | bc; }

# The data folder is filled once (the first start copies the level files).
"$GAME" play --headless --data-dir "$tmp/data" --level 260 --seconds 8 >/dev/null 2>&1

for f in bare first level h1 h300 bare_mem mem board_mem bare_hmem hmem; do : >"$tmp/$f"; done
peak() { /usr/bin/time -f 'peak %M' "$@" 2>&1 >/dev/null | awk '/^peak/ {print $2}'; }
# Peak memory of the game played from the home view into level 260's board: "Play", then the
# difficulty window's "Play" (540 x 960 window), and the board falls in.
board_peak() {
  /usr/bin/time -f 'peak %M' -o "$tmp/board_time" \
    "$GAME" play --data-dir "$tmp/data" --level 260 --seed 7 --seconds 12 >/dev/null 2>&1 &
  local pid=$! win=""
  win=$(xdotool search --sync --onlyvisible --name '^Triptych$' 2>/dev/null | head -1 || true)
  if [ -n "$win" ]; then
    sleep 4
    xdotool mousemove --window "$win" 270 800 click 1
    sleep 1.5
    xdotool mousemove --window "$win" 270 657 click 1
  fi
  wait "$pid" || true
  awk '/^peak/ {print $2}' "$tmp/board_time"
}
for _ in $(seq "$RUNS"); do
  if [ -n "${DISPLAY:-}" ]; then
    "$BARE" --first-frame | awk '{print $6}' >>"$tmp/bare"
    "$GAME" play --dev --data-dir "$tmp/data" --level 260 --seed 7 --frames 120 2>&1 >/dev/null |
      awk '/scene 0 first drawn/ {print $6 >> "'"$tmp/first"'"} /scene 1 first drawn/ {print $6 >> "'"$tmp/level"'"}'
    if [ -x /usr/bin/time ]; then
      peak "$BARE" --first-frame >>"$tmp/bare_mem"
      peak "$GAME" play --data-dir "$tmp/data" --level 260 --seed 7 --frames 300 >>"$tmp/mem"
      if command -v xdotool >/dev/null; then board_peak >>"$tmp/board_mem"; fi
    fi
  fi
  if [ -x /usr/bin/time ]; then
    peak "$BARE" --first-frame-headless >>"$tmp/bare_hmem"
    peak "$GAME" play --headless --data-dir "$tmp/data" --level 260 --seed 7 --frames 300 >>"$tmp/hmem"
  fi
  for n in 1 300; do
    s=$(date +%s%N)
    "$GAME" play --headless --data-dir "$tmp/data" --level 260 --seed 7 --frames "$n" >/dev/null 2>&1
    echo $(( ($(date +%s%N) - s) / 1000000 )) >>"$tmp/h$n"
  done
done
# One line of figures: what, the median, and its ratio to a baseline's median.
line() { printf '  %-30s %s' "$1:" "$2"; [ -n "${3:-}" ] && printf '  (ratio %sx)' "$(ratio "$2" "$3")"; echo; }
if [ -n "${DISPLAY:-}" ]; then
  bare=$(median <"$tmp/bare")
  echo "window, ms from the start (median of $RUNS):"
  line "bare SDL window, first frame" "$bare"
  line "game, first frame" "$(median <"$tmp/first")" "$bare"
  line "game, home view's first" "$(median <"$tmp/level")" "$bare"
  if [ -s "$tmp/mem" ]; then
    bare_mem=$(median <"$tmp/bare_mem")
    echo "window, peak memory in KB (median of $RUNS):"
    line "bare SDL window" "$bare_mem"
    line "game, home view" "$(median <"$tmp/mem")" "$bare_mem"
    [ -s "$tmp/board_mem" ] && line "game, on level 260" "$(median <"$tmp/board_mem")" "$bare_mem"
  fi
fi
if [ -s "$tmp/hmem" ]; then
  bare_hmem=$(median <"$tmp/bare_hmem")
  echo "headless, peak memory in KB (median of $RUNS):"
  line "bare SDL software frame" "$bare_hmem"
  line "game, 300 frames" "$(median <"$tmp/hmem")" "$bare_hmem"
fi
echo "headless, ms for the whole run (median of $RUNS):"
echo "  1 frame:    $(median <"$tmp/h1")"
echo "  300 frames: $(median <"$tmp/h300")"
