#!/usr/bin/env bash
# Instructions a program executes from its start until its first window is
# up and painted, counted by callgrind: repeatable where wall-clock times on
# a busy machine are not.
#
#   bench/startup/callgrind-startup.sh [--build DIR] [--out FILE] [--top N] [--threads] [PROGRAM [ARGS...]]
#
# PROGRAM defaults to DIR/ui/vantrel (DIR defaults to build/dev); pass
# DIR/bench/startup/startup_yardstick for the yardstick, or DIR/ui/vantrel
# --feeder FILE for the feeder window (ARGS go to the program). Runs it under
# callgrind on a bare Xvfb display of its own, waits until its window is
# mapped and has had a second to paint, dumps the counts there and ends the
# program. Prints the total and the N (default 25) heaviest functions by
# inclusive count; the profile stays in FILE (default a temporary file) for
# callgrind_annotate. With --threads each thread is counted apart and the
# figures and the profile are the main thread's (the others' totals are
# listed): the work on the way to the window, where other threads help.
# Needs valgrind, xdotool and Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build/dev
out=
top=25
threads=
program=
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --top) top=$2; shift 2 ;;
    --threads) threads=--separate-threads=yes; shift ;;
    -*) if [ -n "$program" ]; then args+=("$1"); shift; else echo "unknown argument: $1" >&2; exit 2; fi ;;
    *) if [ -n "$program" ]; then args+=("$1"); else program=$1; fi; shift ;;
  esac
done
program=${program:-$build/ui/vantrel}
[ -x "$program" ] || { echo "not built: $program" >&2; exit 2; }
for tool in valgrind callgrind_control callgrind_annotate xdotool Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
out=${out:-$work/callgrind.out}
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_display() {  # a bare Xvfb on a free display number, as DISPLAY
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n1 "$work/display")"
}
stop_display() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}

# Another X server starting at the same moment can take the display this
# one reported, so the program may fail to connect; then all starts again.
for attempt in 1 2 3 4 5; do
  start_display || { stop_display; continue; }
  rm -f "$out" "$out".1 "$out".1-*
  valgrind --tool=callgrind ${threads} --callgrind-out-file="$out" "$program" "${args[@]}" >/dev/null 2>"$work/valgrind.log" &
  program_pid=$!
  for _ in $(seq 600); do
    xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1 && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1 && break
  kill -KILL "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
  stop_display
  [ "$attempt" -lt 5 ] || { cat "$work/valgrind.log" >&2; echo "no window" >&2; exit 1; }
done
sleep 1
# A requested dump goes to FILE.1; whatever callgrind writes when the
# program is ended is not wanted.
callgrind_control -d "$program_pid" >/dev/null 2>&1
first=$out.1${threads:+-01}
for _ in $(seq 100); do [ -s "$first" ] && break; sleep 0.1; done
sleep 0.5
kill -KILL "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null || true
program_pid=
[ -s "$first" ] || { echo "callgrind wrote no dump" >&2; exit 1; }
if [ -n "$threads" ]; then
  for dump in "$out".1-*; do
    printf 'thread %s: %.1f M\n' "${dump##*-}" \
      "$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$dump" | awk '{ print $1 / 1e6 }')"
    [ "$dump" = "$first" ] || rm -f "$dump"
  done
fi
mv -f "$first" "$out"

# The event loop's share is mostly the first paint; how much of it falls
# before the dump depends on timing (a second expose, the window's
# activation), so it is shown apart from the rest.
total=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$out" | head -n1)
loop=$(callgrind_annotate --inclusive=yes --threshold=100 "$out" 2>/dev/null |
  awk '/:QCoreApplication::exec\(\) / && !n++ { gsub(",", "", $1); print $1 }')
loop=${loop:-0}
awk -v name="$(basename "$program")" -v t="$total" -v l="$loop" 'BEGIN {
  printf "%s: %.1f M instructions to the first window: %.1f M before the event loop, %.1f M in it\n",
    name, t / 1e6, (t - l) / 1e6, l / 1e6 }'
if [ "$top" -gt 0 ]; then
  callgrind_annotate --inclusive=yes "$out" 2>/dev/null |
    awk -v top="$top" 'listed && /^ *[0-9]/ && n++ < top { print } / file:function/ { listed = 1 }'
fi
if [ "$out" != "$work/callgrind.out" ]; then echo "profile: $out"; fi
