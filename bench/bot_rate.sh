#!/usr/bin/env bash
# Attempts per second of the scene bot (levels 1-100 through the whole main scene headless)
# on one worker and on every core, by the wall clock and per second of processor time (the
# machine may be shared: the processor-time rate is the one that does not depend on what
# else runs). The two runs must write the same statistics.
#   bench/bot_rate.sh [BUILD] [ATTEMPTS]
set -euo pipefail
build=${1:-build}
attempts=${2:-40}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
run() {
  local jobs=$1
  /usr/bin/time -f "%e %U %S" -o "$tmp/time$jobs" "$build/src/triptych" bot --quiet \
    --data-dir "$tmp/d$jobs" --levels 1-100 --attempts "$attempts" --jobs "$jobs" >/dev/null
  read -r wall user sys <"$tmp/time$jobs"
  local total=$((100 * attempts))
  awk -v j="$jobs" -v w="$wall" -v u="$user" -v s="$sys" -v n="$total" 'BEGIN {
    printf "jobs %-3s %6.1f s wall %6.0f attempts/s   %6.1f s cpu %6.0f attempts per cpu-second\n",
      j, w, n / w, u + s, n / (u + s) }'
}
cores=$(nproc)
run 1
run "$cores"
cmp -s "$tmp/d1/Stats.json" "$tmp/d$cores/Stats.json" && echo "same statistics on 1 and $cores jobs" \
  || { echo "statistics differ between 1 and $cores jobs"; exit 1; }
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
