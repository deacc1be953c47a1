# Shared by the install checks: failing with a reason, and running an installed binary the
# way a player's menu would (no options, its own home, no display).

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Sets $work to a fresh folder that is removed when the script ends.
make_work_folder() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# play_installed BINARY WORK EXPECTED_CONTENT: plays ten seconds headless with a screenshot
# (the first start copies the 500 shipped levels, syncing each, then the level screen shows),
# from an unrelated folder, with a fresh home; checks the binary found its content by itself,
# logged no warning, copied the level files into the data folder and drew a 1080 x 1920 frame.
play_installed() {
  local binary=$1 work=$2 content=$3
  local home=$work/home
  mkdir -p "$home/.config/triptych" "$work/cwd"
  echo '{}' >"$home/.config/triptych/config.json"
  (cd "$work/cwd" && env -i HOME="$home" PATH=/usr/bin:/bin SDL_VIDEODRIVER=dummy \
    "$binary" play --headless --seconds 10 --screenshot "$work/shot.png") >"$work/play.log" 2>&1 ||
    { cat "$work/play.log" >&2; fail "the installed game did not run"; }
  grep -qxF "[info] content from $content" "$work/play.log" ||
    { cat "$work/play.log" >&2; fail "the game did not read its content from $content"; }
  if grep -q '^\[warning\]\|^\[error\]' "$work/play.log"; then
    cat "$work/play.log" >&2
    fail "the installed game warned"
  fi
  [ -f "$home/.local/share/triptych/Data/base500.level" ] &&
    [ -f "$home/.local/share/triptych/Version/version.json" ] ||
    fail "the level files were not copied into the player's data folder"
  [ -f "$work/shot.png" ] || fail "no screenshot"
  local size
  size=$(od -An -tx1 -j16 -N8 "$work/shot.png" | tr -d ' \n')
  [ "$size" = "0000043800000780" ] || fail "the screenshot is not 1080 x 1920 (header $size)"
  # A frame of the level is several hundred kilobytes; placeholders for missing art compress
  # to a fraction of that.
  [ "$(stat -c %s "$work/shot.png")" -gt 200000 ] || fail "the screenshot looks empty"
}
