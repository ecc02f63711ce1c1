#!/usr/bin/env bash
# The program vantrel before any window: --help and --version answer on
# standard output with status 0; without a display it says so in one line
# on standard error and ends with status 1, where Qt alone would abort
# (status 134) after its plugin's complaints.
#   program_options_test.sh build/dev/ui/vantrel
set -uo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
expect() {  # expect WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf '%s:\n  expected: %s\n  got:      %s\n' "$1" "$2" "$3" >&2
    fail=1
  fi
}
# run NAME ARGS...: the program with no display at all, its output kept.
run() {
  local name=$1; shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$@" \
    >"$work/$name.out" 2>"$work/$name.err"
  echo $? >"$work/$name.status"
}

run help "$program" --help
expect "--help's status" 0 "$(cat "$work/help.status")"
expect "--help's first line" "Usage: vantrel [--feeder [FILE]] [Qt options]" "$(head -n1 "$work/help.out")"
grep -q -- '--feeder \[FILE\]' "$work/help.out" || { echo "--help does not name --feeder" >&2; fail=1; }
expect "--help on standard error" "" "$(cat "$work/help.err")"
run help-feeder "$program" --feeder --help
expect "--feeder --help's status" 0 "$(cat "$work/help-feeder.status")"
expect "--feeder --help" "$(cat "$work/help.out")" "$(cat "$work/help-feeder.out")"

run version "$program" --version
expect "--version's status" 0 "$(cat "$work/version.status")"
version=$(cat "$work/version.out")
[[ "$version" =~ ^vantrel\ [0-9]+(\.[0-9]+)+$ ]] || { echo "--version printed '$version'" >&2; fail=1; }

# No display named at all, then one named where no X server listens.
run none "$program"
expect "status without a display" 1 "$(cat "$work/none.status")"
expect "what it says without a display" \
  "vantrel: no display to open a window on (DISPLAY is not set); vantrel-calc and vantrel-feeder work without one" \
  "$(cat "$work/none.err")"
expect "standard output without a display" "" "$(cat "$work/none.out")"
run feeder "$program" --feeder
expect "the feeder window's status without a display" 1 "$(cat "$work/feeder.status")"
expect "the feeder window without a display" "$(cat "$work/none.err")" "$(cat "$work/feeder.err")"
run unreachable env DISPLAY=:7391 "$program"
expect "status with an unreachable display" 1 "$(cat "$work/unreachable.status")"
expect "what it says of an unreachable display" \
  "vantrel: the display :7391 cannot be opened; vantrel-calc and vantrel-feeder work without one" \
  "$(cat "$work/unreachable.err")"
run unknown "$program" -platform nosuch
expect "status with a window system Qt does not have" 1 "$(cat "$work/unknown.status")"
expect "what it says of a window system Qt does not have" \
  "vantrel: the window system \"nosuch\" cannot be started; vantrel-calc and vantrel-feeder work without one" \
  "$(cat "$work/unknown.err")"
exit $fail
