#!/usr/bin/env bash
# Kills the game at random moments while it wins and claims levels, and checks after each
# kill that no won level was lost or paid twice (the next start completes an owed claim).
#   scripts/kill-claim.sh [KILLS] [BUILD_DIR]
set -euo pipefail
kills=${1:-200}
build=${2:-build}
cmake --build "$build" --target claim_kill_driver >/dev/null
driver="$build/tests/kill/claim_kill_driver"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$driver" "$dir" --setup
owed=0 failed=0 won=0 last=1
for ((i = 1; i <= kills; i++)); do
  "$driver" "$dir" &
  pid=$!
  # Anywhere from the start-up to a few levels in.
  sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.3f", 0.05 + (r % 1500) / 1000 }')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  read -r verdict level coins paints pending < <("$driver" "$dir" --check | head -1)
  [[ "$pending" != "0" ]] && owed=$((owed + 1))
  [[ "$verdict" != "ok" ]] && { failed=$((failed + 1)); echo "kill $i: $verdict level $level coins $coins paints $paints"; }
  won=$((won + level - last))
  last=$level
  if ((level > 100)); then rm -rf "$dir"; mkdir -p "$dir"; "$driver" "$dir" --setup; last=1; fi
done
echo "kills: $kills, killed with a win owed: $owed, levels won and claimed: $won, lost or doubled rewards: $failed"
((failed == 0))
