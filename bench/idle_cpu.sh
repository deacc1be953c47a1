#!/usr/bin/env bash
# CPU the game uses in a window while its home view and then its board are at rest, each
# against a bare SDL loop that draws the same quads at 60 Hz, and while the window is
# minimised. Needs a display (an
# Xvfb will do: `Xvfb :24 & DISPLAY=:24 bench/idle_cpu.sh`) and xdotool for the minimised
# case. Prints CPU seconds over 10 s and the ratio.
# Usage: bench/idle_cpu.sh [BUILD_DIR] [LEVEL]
set -euo pipefail
BUILD=${1:-build}
LEVEL=${2:-260}
GAME="$BUILD/src/triptych"
BARE="$BUILD/bench/window_frame_bench"
SETTLE=8
SPAN=10
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# CPU seconds of a process over SPAN seconds, after SETTLE seconds.
measure() {
  local pid=$1 before after
  sleep "$SETTLE"
  before=$(ticks "$pid")
  sleep "$SPAN"
  after=$(ticks "$pid")
  echo "scale=2; ($after - $before) / $(getconf CLK_TCK)" | bc
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

"$BARE" --bare-loop >/dev/null 2>&1 &
bare_pid=$!
bare=$(measure "$bare_pid")
stop "$bare_pid"

# The data folder is filled first (the first start unpacks the level files); that run
# ends on the home view and keeps its frame for a bare loop of the same quads.
"$GAME" play --headless --data-dir "$tmp/rest" --level "$LEVEL" --seconds 8 \
  --record-frame "$tmp/home" >/dev/null 2>&1
"$BARE" --bare-loop --frame "$tmp/home" >/dev/null 2>&1 &
bare_pid=$!
bare_home=$(measure "$bare_pid")
stop "$bare_pid"

"$GAME" play --data-dir "$tmp/rest" --level "$LEVEL" --seed 7 >/dev/null 2>&1 &
game_pid=$!
win=""
if command -v xdotool >/dev/null; then
  win=$(xdotool search --sync --pid "$game_pid" --name Triptych | head -1 || true)
fi
# From level 3 on the start window comes first: the home view, its path at rest.
home=$(measure "$game_pid")
if [ -n "$win" ]; then
  # Its "Play", then the difficulty window's "Play" (540 x 960 window), and the board
  # falls in and comes to rest.
  xdotool mousemove --window "$win" 270 800 click 1
  sleep 1.5
  xdotool mousemove --window "$win" 270 657 click 1
fi
rest=$(measure "$game_pid")
paused="-"
hidden="-"
if [ -n "$win" ]; then
  # The pause button (top left): the pause window stands still.
  xdotool mousemove --window "$win" 64 64 click 1
  paused=$(measure "$game_pid")
  # Minimised (with a window manager) or unmapped (bare Xvfb): hidden either way.
  xdotool windowminimize "$win" 2>/dev/null || true
  xdotool windowunmap "$win" 2>/dev/null || true
  hidden=$(measure "$game_pid")
fi
stop "$game_pid"

echo "CPU seconds over ${SPAN} s (level $LEVEL):"
echo "  bare SDL loop at 60 Hz, the bench's recorded level-$LEVEL frame: $bare"
echo "  bare SDL loop at 60 Hz, the home view's quads at rest:   $bare_home"
echo "  game, home view at rest:           $home  (ratio $(echo "scale=2; $home / $bare_home" | bc)x to its quads, $(echo "scale=2; $home / $bare" | bc)x to the recorded frame)"
echo "  game, board at rest:               $rest  (ratio $(echo "scale=2; $rest / $bare" | bc)x)"
echo "  game, pause window (still):        $paused"
echo "  game, window hidden:               $hidden"
