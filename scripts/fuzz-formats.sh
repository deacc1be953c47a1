#!/usr/bin/env bash
# Fuzzes the binary record reader for SECONDS seconds (default 60) with libFuzzer and
# AddressSanitizer. Seeds come from tests/fixtures/formats/seeds; the corpus grows in
# build-fuzz/corpus; crashes land in build-fuzz/findings.
#   scripts/fuzz-formats.sh 600 [extra libFuzzer flags]
set -euo pipefail
seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
out=${FUZZ_BUILD:-$root/build-fuzz}
mkdir -p "$out/corpus" "$out/findings"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I "$root/src")
sources=("$root/tests/fuzz/formats_fuzz.cpp" "$root"/src/formats/*.cpp)
if [ ! -x "$out/formats_fuzz" ] || [ -n "$(find "${sources[@]}" "$root"/src/formats/*.h -newer "$out/formats_fuzz")" ]; then
  echo "building $out/formats_fuzz"
  clang++ "${flags[@]}" "${sources[@]}" -o "$out/formats_fuzz"
fi
exec "$out/formats_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$out/findings/" -print_final_stats=1 "$@" "$out/corpus" "$root/tests/fixtures/formats/seeds"
