#!/usr/bin/env bash
# Fuzzes every loader of outside data with libFuzzer, AddressSanitizer and UBSan, SECONDS
# seconds each (default 60): the binary record reader (formats_fuzz), the JSON records
# (json_records_fuzz) and decoded levels through the game's loader and the level validator
# (levels_fuzz). Built with clang in build-fuzz; each target's corpus grows in
# build-fuzz/corpus/<target>, crashes land in build-fuzz/findings/<target>.
#   scripts/fuzz-loaders.sh [SECONDS] [target ...]        (make fuzz SECONDS=N)
set -euo pipefail
seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
out=${FUZZ_BUILD:-$root/build-fuzz}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(formats_fuzz json_records_fuzz levels_fuzz)

CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRIPTYCH_FUZZ=ON -DTRIPTYCH_BAKE=OFF -DTRIPTYCH_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" \
  "-DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build "$out" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

seeds_of() {
  case "$1" in
    formats_fuzz | levels_fuzz) echo "$root/tests/fixtures/formats/seeds" ;;
    json_records_fuzz) echo "$root/tests/fixtures/json/seeds" ;;
  esac
}

status=0
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target" "$out/findings/$target"
  echo "== $target: $seconds s"
  if ! "$out/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -max_len=65536 -artifact_prefix="$out/findings/$target/" -print_final_stats=1 \
       "$out/corpus/$target" "$(seeds_of "$target")" 2>"$out/$target.log"; then
    status=1
    echo "$target found a fault; see $out/$target.log and $out/findings/$target/"
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|^#[0-9]+ *DONE" "$out/$target.log" || true
done
exit $status
