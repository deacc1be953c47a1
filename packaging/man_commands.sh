#!/usr/bin/env bash
# Writes the help2man include file of the manual page: a COMMANDS section made from the
# --help of every sub-command (and of their own sub-commands), then the hand-written
# sections of STATIC. Usage: man_commands.sh TRIPTYCH STATIC OUT
set -euo pipefail
bin=$1
static=$2
out=$3

# The names listed under "Subcommands:" in a help text.
subcommands() {
  "$bin" "$@" --help | awk '/^Subcommands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }'
}

# One sub-command's help as man text: options become tagged paragraphs.
section() {
  "$bin" "$@" --help | awk -v title="$*" '
    function esc(s) { gsub(/\\/, "\\e", s); sub(/^[.\x27]/, "\\\\\\&&", s); return s }
    NR == 1 { print ".SS " title; print esc($0); next }
    /^Usage:/ { sub(/^Usage: /, ""); print ".PP"; print "\\fB" esc($0) "\\fR"; next }
    /^(Options|Positionals|Subcommands):/ || /^$/ { next }
    /^  -h,--help/ { skip = 1; next }
    /^  [^ ]/ {
      skip = 0
      line = substr($0, 3)
      split(line, parts, /   +/)
      tag = parts[1]; rest = substr(line, length(tag) + 1); sub(/^ +/, "", rest)
      tag = esc(tag); gsub(/-/, "\\-", tag)
      print ".TP"; print "\\fB" tag "\\fR"; if (rest != "") print esc(rest)
      next
    }
    /^   +/ { if (!skip) { sub(/^ +/, ""); print esc($0) } }
  '
}

{
  echo "[COMMANDS]"
  for command in $(subcommands); do
    section "$command"
    for sub in $(subcommands "$command"); do section "$command" "$sub"; done
  done
  echo
  cat "$static"
} >"$out"
