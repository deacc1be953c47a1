#!/usr/bin/env bash
# Installs the Debian package built by `make package` with apt, plays the installed game
# headless, removes the package again and checks that only the player's data folder is
# left. Changes the system (needs root), which is why it is not part of `make test`.
# Usage: scripts/check-package.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
debs=("$build"/package/triptych_*.deb)
[ -f "${debs[0]}" ] || { echo "no package in $build/package: run make package first" >&2; exit 1; }
deb=$(realpath "${debs[0]}")
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if dpkg-query -W -f='${Status}' triptych 2>/dev/null | grep -q "install ok installed"; then
  echo "triptych is installed already; remove it first" >&2
  exit 1
fi

. "$(dirname "$0")/../tests/install/installed_game.sh"
make_work_folder

dpkg-deb -I "$deb"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y -qq "$deb"
dpkg -L triptych >"$work/owned"
play_installed /usr/bin/triptych "$work" /usr/share/triptych/content
command -v triptych >/dev/null || { echo "triptych is not on the PATH" >&2; exit 1; }
man -w triptych >/dev/null || { echo "man triptych finds no page" >&2; exit 1; }

$SUDO apt-get remove --purge -y -qq triptych
left=0
while read -r path; do
  [ -e "$path" ] || continue
  # Shared folders (/usr/share/icons/...) stay when another package owns them too.
  if [ -d "$path" ] && dpkg -S "$path" >/dev/null 2>&1; then continue; fi
  echo "left behind: $path" >&2
  left=1
done <"$work/owned"
[ "$left" -eq 0 ] || exit 1
[ -f "$work/home/.local/share/triptych/settings.db" ] || { echo "the player's data is gone" >&2; exit 1; }
echo "installed, played and removed; the player's data folder stays"
