#!/usr/bin/env bash
# Every #include of a game folder names a folder it may use: itself, or one it links in
# src/CMakeLists.txt (the table CMake writes as layers.txt). A lower folder that needs
# something of a higher one asks through an interface it owns instead.
set -euo pipefail
src="$1"
layers="$2"
status=0
# A folder may have several lines; its uses are all of them together.
declare -A reach
while IFS= read -r line; do
  folder="${line%%:*}"
  reach[$folder]="${reach[$folder]:-} ${line#*:}"
done <"$layers"
for folder in "${!reach[@]}"; do
  uses=" ${reach[$folder]} "
  [ -d "$src/$folder" ] || continue
  while IFS= read -r hit; do
    file="${hit%%:*}"
    used="$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$hit")"
    [ "$used" = "$folder" ] && continue
    [ -d "$src/$used" ] || continue
    if [[ "$uses" != *" $used "* ]]; then
      echo "${file#"$src"/} includes $used/, which $folder/ does not link"
      status=1
    fi
  done < <(grep -rHE '^#include "[a-z_]+/' "$src/$folder" --include='*.h' --include='*.cpp' || true)
done
while IFS= read -r hit; do
  echo "${hit#"$src"/}: game code asks for the current engine instead of its own"
  status=1
done < <(grep -rnE 'Engine::Current\(' "$src" --include='*.h' --include='*.cpp' |
  grep -v "^$src/platform/" || true)
[ "$status" = 0 ] && echo "every include follows the layers, no game code asks for the current engine"
exit "$status"
