#!/usr/bin/env bash
# Builds the Debian package of the build, checks its control data and contents, then
# unpacks it and plays the unpacked game headless. (Installing it with apt happens in
# `make package-check`, which changes the system and so is not part of the test run.)
# Usage: package_check.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
. "$(dirname "$0")/installed_game.sh"
make_work_folder

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/triptych_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no triptych_*.deb written"
deb=${debs[0]}

info=$(dpkg-deb -f "$deb")
echo "$info"
[ "$(dpkg-deb -f "$deb" Package)" = triptych ] || fail "the package is not named triptych"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in games"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 \
  libsdl2-mixer-2.0-0 libsqlite3-0 libcurl4 fonts-dejavu-core; do
  echo "$depends" | tr ',' '\n' | grep -q "^ *$need\b" || fail "Depends lacks $need: $depends"
done
# No development package: a player's machine needs only the runtime libraries.
if echo "$depends" | grep -q -- '-dev\b'; then fail "Depends names a -dev package: $depends"; fi

# Every file lives under /usr and is owned by the package; nothing points at the build.
dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/files"
if grep -v '^\./usr/' "$work/files" | grep -q .; then
  grep -v '^\./usr/' "$work/files" >&2
  fail "files outside /usr"
fi
for file in ./usr/bin/triptych ./usr/share/applications/$id.desktop \
  ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/$id.png \
  ./usr/share/man/man6/triptych.6.gz ./usr/share/triptych/content/Version/version.json; do
  grep -qxF "$file" "$work/files" || fail "the package lacks $file"
done
dpkg-deb -e "$deb" "$work/control"
for script in preinst postinst prerm postrm; do
  [ ! -e "$work/control/$script" ] || fail "the package has a $script script"
done

dpkg-deb -x "$deb" "$work/root"
play_installed "$work/root/usr/bin/triptych" "$work" "$work/root/usr/share/triptych/content"
echo "packaged, checked and played from the unpacked package"
