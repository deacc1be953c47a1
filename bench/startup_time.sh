#!/usr/bin/env bash
# How long the game takes from its start to its first drawn frame and to the level screen's
# first frame, in a window, against a bare SDL window drawing its first frame; and how long
# a headless run of one frame and of 300 frames takes; and the peak memory of the game's
# window over 300 frames against the bare SDL window's. Runs alternate, medians of RUNS.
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

# The data folder is filled once (the first start copies the level files).
"$GAME" play --headless --data-dir "$tmp/data" --level 260 --seconds 8 >/dev/null 2>&1

: >"$tmp/bare"; : >"$tmp/first"; : >"$tmp/level"; : >"$tmp/h1"; : >"$tmp/h300"
: >"$tmp/bare_mem"; : >"$tmp/mem"
peak() { /usr/bin/time -f 'peak %M' "$@" 2>&1 >/dev/null | awk '/^peak/ {print $2}'; }
for _ in $(seq "$RUNS"); do
  if [ -n "${DISPLAY:-}" ]; then
    "$BARE" --first-frame | awk '{print $6}' >>"$tmp/bare"
    "$GAME" play --dev --data-dir "$tmp/data" --level 260 --seed 7 --frames 120 2>&1 >/dev/null |
      awk '/scene 0 first drawn/ {print $6 >> "'"$tmp/first"'"} /scene 1 first drawn/ {print $6 >> "'"$tmp/level"'"}'
    if [ -x /usr/bin/time ]; then
      peak "$BARE" --first-frame >>"$tmp/bare_mem"
      peak "$GAME" play --data-dir "$tmp/data" --level 260 --seed 7 --frames 300 >>"$tmp/mem"
    fi
  fi
  for n in 1 300; do
    s=$(date +%s%N)
    "$GAME" play --headless --data-dir "$tmp/data" --level 260 --seed 7 --frames "$n" >/dev/null 2>&1
    echo $(( ($(date +%s%N) - s) / 1000000 )) >>"$tmp/h$n"
  done
done
if [ -n "${DISPLAY:-}" ]; then
  bare=$(median <"$tmp/bare"); first=$(median <"$tmp/first"); level=$(median <"$tmp/level")
  echo "window, ms from the start (median of $RUNS):"
  echo "  bare SDL window, first frame: $bare"
  echo "  game, first frame:            $first  (ratio $(echo "scale=2; $first / $bare" | bc)x)"
  echo "  game, level screen's first:   $level"
  if [ -s "$tmp/mem" ]; then
    bare_mem=$(median <"$tmp/bare_mem"); mem=$(median <"$tmp/mem")
    echo "window, peak memory in KB (median of $RUNS):"
    echo "  bare SDL window:   $bare_mem"
    echo "  game, 300 frames:  $mem  (ratio $(echo "scale=2; $mem / $bare_mem" | bc)x)"
  fi
fi
echo "headless, ms for the whole run (median of $RUNS):"
echo "  1 frame:    $(median <"$tmp/h1")"
echo "  300 frames: $(median <"$tmp/h300")"
