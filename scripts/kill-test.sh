#!/usr/bin/env bash
# Kills a writer of the real settings store with SIGKILL at random moments, KILLS times
# (default 250), while it stores multi-key updates in batches. After every kill the store
# must pass SQLite's integrity_check, hold no half-stored update, and hold at least the last
# update whose commit had returned; every 25 kills the game itself must start cleanly on it.
#   scripts/kill-test.sh [KILLS]        (make kill-test KILLS=N)
set -euo pipefail
kills=${1:-250}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
driver=$build/tests/kill/settings_kill_driver
game=$build/src/triptych
cmake --build "$build" --target settings_kill_driver triptych >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/triptych-kill-XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir -p "$data"
db=$data/settings.db

failures=0
steps=0
starts=0
start_time=$(date +%s)
for ((i = 1; i <= kills; i++)); do
  "$driver" write "$db" >"$work/acknowledged" 2>/dev/null &
  pid=$!
  # 0 to 150 ms: kills land while opening, inside batches, during commits and in between.
  sleep "$(printf '0.%03d' $((RANDOM % 150)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  acknowledged=$(tail -n 1 "$work/acknowledged" 2>/dev/null || true)
  if ! stored=$("$driver" check "$db" "${acknowledged:-0}" 2>"$work/why"); then
    failures=$((failures + 1))
    echo "kill $i: $(cat "$work/why")"
  else
    steps=$stored
  fi
  if ((i % 25 == 0)); then
    starts=$((starts + 1))
    if ! "$game" play --headless --data-dir "$data" --seconds 1 >"$work/game" 2>&1 ||
       grep -qE "damaged|cannot open|cannot write" "$work/game"; then
      failures=$((failures + 1))
      echo "kill $i: the game did not start cleanly:"
      grep -E "warning|error" "$work/game" | head -5
    fi
  fi
done
seconds=$(($(date +%s) - start_time))
echo "$kills kills, $steps updates stored in all, $starts clean starts checked, $failures failures, ${seconds} s"
[ "$failures" -eq 0 ]
