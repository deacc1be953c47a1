#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks every file a desktop expects and
# validates them, then moves the prefix and plays the installed game headless.
# Usage: install_check.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
. "$(dirname "$0")/installed_game.sh"
make_work_folder
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }

expected=(
  bin/triptych
  share/triptych/content/Version/version.json
  share/triptych/content/Data/levels.pack
  share/triptych/content/sprites/tiles.png
  share/triptych/content/texts/texts.json
  share/triptych/content/icon.png
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man6/triptych.6.gz
)
for size in 16 22 24 32 48 64 128 256 512; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/triptych" ] || fail "bin/triptych is not executable"
# The level files ship packed, not also loose.
if find "$prefix/share/triptych/content/Data" -name 'base*.level' | grep -q .; then
  fail "loose level files were installed beside the pack"
fi
# Nothing of the build's own bookkeeping is shipped.
if find "$prefix" -name '.*' | grep -q .; then
  find "$prefix" -name '.*' >&2
  fail "hidden build files were installed"
fi
# Each icon has the size its folder says.
for size in 16 48 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  printf -v want '%08x%08x' "$size" "$size"
  [ "$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')" = "$want" ] || fail "$png is not $size px"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" ||
  fail "desktop-file-validate found problems"
grep -qxF "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the menu entry names another icon"
appstreamcli validate --no-net --strict --pedantic "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli found problems"
for lang in ru de; do
  grep -q "<p xml:lang=\"$lang\">" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "no $lang description"
  grep -q "<caption xml:lang=\"$lang\">" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "no $lang screenshot captions"
done

# The manual page: sections from the help of every sub-command, and groff reads it cleanly.
page=$prefix/share/man/man6/triptych.6.gz
for section in NAME SYNOPSIS OPTIONS COMMANDS FILES; do
  zcat "$page" | grep -q "^\.SH $section" || fail "the manual page has no $section section"
done
zcat "$page" | grep -q '^\.SS play' || fail "the manual page does not describe play"
zcat "$page" | grep -q 'levels generate' || fail "the manual page does not describe levels generate"
warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1 || true)
[ -z "$warnings" ] || fail "groff: $warnings"

# A moved prefix still finds its content: the binary looks beside itself, not where it was
# installed first.
mv "$prefix" "$work/moved"
play_installed "$work/moved/bin/triptych" "$work" "$work/moved/share/triptych/content"
echo "installed into a prefix, validated and played"
