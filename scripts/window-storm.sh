#!/usr/bin/env bash
# Long storms of user actions on the window, beyond the one in the test suite.
#
#   scripts/window-storm.sh [--xcb] [seeds] [actions]
#
# Runs `seeds` seeds (default 6) of `actions` actions each (default 25000),
# every seed once under a decimal-point and once under a decimal-comma
# locale, on the offscreen platform; with --xcb also on a virtual X display
# (Xvfb, no window manager), where the window is not re-activated after a
# box, as on a bare X server. Seeds start at STORM_FIRST_SEED (default: from
# the clock), so that each run tries new ones; a failing run prints the line
# that replays it. Prints one line of figures per run and a total; exits 1
# if any run failed. Logs stay in $BUILD_DIR/storm-logs (default build/storm).
set -euo pipefail
cd "$(dirname "$0")/.."

xcb=0
if [ "${1:-}" = --xcb ]; then xcb=1; shift; fi
seeds=${1:-6}
actions=${2:-25000}
first=${STORM_FIRST_SEED:-$(date +%s)}
build=${BUILD_DIR:-build/storm}
logs="$build/storm-logs"

scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target window_storm_test
mkdir -p "$logs"
program="$build/tests/storm/window_storm_test"

runtime=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

platforms=(offscreen)
if [ $xcb = 1 ]; then
  scripts/install-deps.sh xvfb
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
  done
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$logs/xvfb.log" 2>&1 &
  xvfb=$!
  sleep 1
  platforms+=(xcb)
fi

failed=0 runs=0 total_actions=0 total_seconds=0 total_calculations=0 total_completed=0 total_boxes=0
printf '%-12s %-9s %-6s %8s %8s %12s %10s %7s  %s\n' seed platform sep actions seconds calculations completed boxes result
for ((i = 0; i < seeds; i++)); do
  seed=$((first + i))
  for platform in "${platforms[@]}"; do
    for locale in C.UTF-8 de_DE.UTF-8; do
      log="$logs/storm-$seed-$platform-$locale.log"
      result=passed
      if ! env QT_QPA_PLATFORM="$platform" DISPLAY="${display:-}" XDG_RUNTIME_DIR="$runtime" \
        QT_LOGGING_RULES='qt.qpa.*=false' LC_ALL="$locale" LANG="$locale" \
        VANTREL_STORM_SEED="$seed" VANTREL_STORM_ACTIONS="$actions" "$program" >"$log" 2>&1; then
        result="FAILED, see $log"
        failed=$((failed + 1))
      fi
      summary=$(grep -m1 'actions in' "$log" || true)
      seconds=$(sed -n 's/.*actions in \([0-9.]*\) s.*/\1/p' <<<"$summary")
      sep=$(sed -n "s/.*separator '\(.\)'.*/\1/p" <<<"$summary")
      calculations=$(sed -n 's/.*calculations: \([0-9]*\).*/\1/p' "$log" | head -1)
      completed=$(sed -n 's/^ *\([0-9]*\)  completed$/\1/p' "$log" | head -1)
      boxes=$(sed -n 's/.*boxes answered: \([0-9]*\).*/\1/p' "$log" | head -1)
      printf '%-12s %-9s %-6s %8s %8s %12s %10s %7s  %s\n' "$seed" "$platform" "${sep:-?}" "$actions" \
        "${seconds:-?}" "${calculations:-?}" "${completed:-?}" "${boxes:-?}" "$result"
      [ "$result" = passed ] || grep -E '^(FAIL|  #|replay)' "$log" | tail -8 || true
      runs=$((runs + 1))
      total_actions=$((total_actions + actions))
      total_seconds=$(awk -v a="$total_seconds" -v b="${seconds:-0}" 'BEGIN { print a + b }')
      total_calculations=$((total_calculations + ${calculations:-0}))
      total_completed=$((total_completed + ${completed:-0}))
      total_boxes=$((total_boxes + ${boxes:-0}))
    done
  done
done
echo "total: $runs runs, $total_actions actions in $total_seconds s, $total_calculations calculations" \
  "($total_completed completed), $total_boxes boxes answered, $failed failed"
[ $failed = 0 ]
