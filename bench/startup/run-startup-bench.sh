#!/usr/bin/env bash
# Start-up speed and size of Vantrel against a minimal Qt Widgets program
# (one empty main window) built in the same tree.
#
#   bench/startup/run-startup-bench.sh [--build DIR] [--vantrel PATH] [--runs N] [--floor]
#   bench/startup/run-startup-bench.sh --feeder [FILE] [--build DIR] [--vantrel PATH] [--runs N]
#
# Both programs run alternately RUNS times (default 15, after one unmeasured
# warm-up each) on a bare Xvfb display of their own. startup_probe times each
# from process start to its first window being mapped, and reads its peak
# resident memory after the window has been up for half a second. Prints the
# medians and Vantrel's ratio to the yardstick; the goal is 1.3 or less on
# both. With --floor a third program joins the rotation, the yardstick's
# window with one line of text (startup_text_floor): what drawing any text
# costs, shown for reference beside the comparison, which it does not enter.
# With --feeder the feeder window (vantrel --feeder FILE, FILE by default
# docs/examples/two-section-wye.json) is measured side by side with the
# calculator window (vantrel) in its place, and the goal is a time of 1.3
# times the calculator's or less; its memory is shown beside it.
# The load average at the start is printed too, as busy machines stretch the
# times. Needs Xvfb (package xvfb) and the targets startup_probe and
# startup_yardstick (and startup_text_floor) built in DIR (default build/dev).
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build/dev
vantrel=
runs=15
settle_ms=500
floor=
feeder=
while [ $# -gt 0 ]; do
  case "$1" in
    --feeder)
      feeder=docs/examples/two-section-wye.json
      if [ $# -gt 1 ] && [ "${2#-}" = "$2" ]; then feeder=$2; shift; fi
      shift ;;
    --build) build=$2; shift 2 ;;
    --vantrel) vantrel=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --floor) floor=1; shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
vantrel=${vantrel:-$build/ui/vantrel}
probe=$build/bench/startup/startup_probe
yardstick=$build/bench/startup/startup_yardstick
text_floor=$build/bench/startup/startup_text_floor
for f in "$vantrel" "$probe" "$yardstick" ${floor:+"$text_floor"}; do
  [ -x "$f" ] || { echo "not built: $f" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display and reports it once the server is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

measure() {  # program [arguments] -> "ms kb"
  # On a busy machine the probe now and then cannot reach the display at
  # all; that run is taken again (at most twice) rather than ending the bench.
  local figures
  for _ in 1 2 3; do
    if figures=$("$probe" "$settle_ms" "$@" 2>/dev/null |
                 sed -n 's/^map_ms=\([0-9.]*\) maxrss_kb=\([0-9]*\)$/\1 \2/p') && [ -n "$figures" ]; then
      echo "$figures"
      return 0
    fi
  done
  return 1
}

median() {  # file column
  sort -g -k"$2","$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

if [ -n "$feeder" ]; then
  [ -f "$feeder" ] || { echo "no feeder file: $feeder" >&2; exit 2; }
  feeder=$(realpath "$feeder")
  # The window keeps its recent files in the user's settings: here, the run's own.
  export XDG_CONFIG_HOME="$work/config"
  load=$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo unknown)
  measure "$vantrel" >/dev/null
  measure "$vantrel" --feeder "$feeder" >/dev/null
  : >"$work/calculator"
  : >"$work/feeder"
  for _ in $(seq "$runs"); do
    measure "$vantrel" >>"$work/calculator"
    measure "$vantrel" --feeder "$feeder" >>"$work/feeder"
  done
  [ "$(wc -l <"$work/calculator")" -eq "$runs" ] && [ "$(wc -l <"$work/feeder")" -eq "$runs" ] ||
    { echo "some runs showed no window" >&2; exit 1; }
  ct=$(median "$work/calculator" 1); cm=$(median "$work/calculator" 2)
  ft=$(median "$work/feeder" 1); fm=$(median "$work/feeder" 2)
  echo "load average at the start: $load"
  awk -v runs="$runs" -v ct="$ct" -v cm="$cm" -v ft="$ft" -v fm="$fm" -v file="$(basename "$feeder")" 'BEGIN {
    printf "medians of %d runs (Xvfb, xcb)      time to window (ms)   peak RSS (MB)\n", runs
    printf "  vantrel (the calculator)          %8.1f              %6.1f\n", ct, cm / 1024
    printf "  vantrel --feeder %-16s %8.1f              %6.1f\n", file, ft, fm / 1024
    printf "  ratio (goal <= 1.30 on time)      %8.2f              %6.2f\n", ft / ct, fm / cm
    exit !((ft / ct) <= 1.3)
  }' && echo "goal met" || { echo "goal NOT met"; exit 1; }
  exit 0
fi

load=$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo unknown)
measure "$yardstick" >/dev/null
measure "$vantrel" >/dev/null
[ -z "$floor" ] || measure "$text_floor" >/dev/null
: >"$work/yardstick"
: >"$work/vantrel"
: >"$work/floor"
for _ in $(seq "$runs"); do
  measure "$yardstick" >>"$work/yardstick"
  measure "$vantrel" >>"$work/vantrel"
  [ -z "$floor" ] || measure "$text_floor" >>"$work/floor"
done
[ "$(wc -l <"$work/vantrel")" -eq "$runs" ] && [ "$(wc -l <"$work/yardstick")" -eq "$runs" ] ||
  { echo "some runs showed no window" >&2; exit 1; }

yt=$(median "$work/yardstick" 1); ym=$(median "$work/yardstick" 2)
vt=$(median "$work/vantrel" 1); vm=$(median "$work/vantrel" 2)
ft=0 fm=0
if [ -n "$floor" ]; then
  [ "$(wc -l <"$work/floor")" -eq "$runs" ] || { echo "some runs showed no window" >&2; exit 1; }
  ft=$(median "$work/floor" 1); fm=$(median "$work/floor" 2)
fi
echo "load average at the start: $load"
awk -v runs="$runs" -v yt="$yt" -v ym="$ym" -v vt="$vt" -v vm="$vm" -v ft="$ft" -v fm="$fm" 'BEGIN {
  printf "medians of %d runs (Xvfb, xcb)      time to window (ms)   peak RSS (MB)\n", runs
  printf "  minimal Qt Widgets program        %8.1f              %6.1f\n", yt, ym / 1024
  if (ft > 0)
    printf "  the same with one line of text    %8.1f (%.2f)       %6.1f (%.2f)\n", ft, ft / yt, fm / 1024, fm / ym
  printf "  vantrel                           %8.1f              %6.1f\n", vt, vm / 1024
  printf "  ratio (goal <= 1.30)              %8.2f              %6.2f\n", vt / yt, vm / ym
  exit !((vt / yt) <= 1.3 && (vm / ym) <= 1.3)
}' && echo "goal met" || { echo "goal NOT met"; exit 1; }
