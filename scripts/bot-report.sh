#!/usr/bin/env bash
# The balancing report of a range of levels, and how it looks on a phone and on a desk:
#   scripts/bot-report.sh BUILD [LEVELS] [ATTEMPTS] [extra bot options...]
# writes BUILD/bot/report.html, BUILD/bot/Stats.json and the two screenshots beside them.
set -euo pipefail
build=${1:-build}
levels=${2:-1-100}
attempts=${3:-10}
shift $(( $# < 3 ? $# : 3 ))
out="$build/bot"
mkdir -p "$out"
"$build/src/triptych" bot --levels "$levels" --attempts "$attempts" --data-dir "$out" \
  --report "$out/report.html" "$@"
for size in 390,1900 1280,1500; do
  chromium-headless-shell --no-sandbox --disable-gpu --hide-scrollbars --window-size="$size" \
    --screenshot="$out/report_${size%,*}.png" "file://$(realpath "$out/report.html")" 2>/dev/null
done
echo "report: $out/report.html (screenshots report_390.png, report_1280.png)"
