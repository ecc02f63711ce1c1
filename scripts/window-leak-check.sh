#!/usr/bin/env bash
# Leak check of the window program after a stretch of use, under valgrind.
#
#   scripts/window-leak-check.sh             both runs below
#   scripts/window-leak-check.sh --real      the real `vantrel` on a virtual X
#                                            display (Xvfb), used with xdotool:
#                                            typing, list picks, radio buttons,
#                                            Calculate, warnings and errors
#                                            answered, About, Help Contents,
#                                            the status line; then File > Exit
#   scripts/window-leak-check.sh --storm     the storm of user actions run
#                                            in-process on the offscreen platform
#
# Environment: LEAK_ACTIONS (random actions of the real run, default 200),
# LEAK_SEED (their seed, default 1), STORM_ACTIONS (default 1500),
# STORM_SEED (default 7), BUILD_DIR (default build/leak).
#
# Passes when valgrind finds nothing definitely or indirectly lost at the
# program's end and no invalid memory access; the suppressions used (Qt's
# and the system libraries' own start-up allocations only) are in
# scripts/valgrind-qt.supp. The logs stay in $BUILD_DIR/leak-logs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

mode=${1:-all}
case "$mode" in
  all | --real | --storm) ;;
  *) echo "usage: $0 [--real | --storm]" >&2; exit 2 ;;
esac

build=${BUILD_DIR:-build/leak}
logs="$root/$build/leak-logs"
supp="$root/scripts/valgrind-qt.supp"

scripts/install-deps.sh valgrind xdotool x11-utils dbus-daemon
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_BUILD_BENCH=OFF >/dev/null
targets=()
[ "$mode" != --storm ] && targets+=(vantrel)
[ "$mode" != --real ] && targets+=(window_storm_test)
cmake --build "$build" -j2 --target "${targets[@]}"
mkdir -p "$logs"

runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$runtime"
}
trap cleanup EXIT

memcheck=(valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible
  --errors-for-leak-kinds=definite,indirect --child-silent-after-fork=yes --num-callers=40
  --suppressions="$supp" --gen-suppressions=all)

# "definitely lost: 0 bytes in 0 blocks" and the like, from a valgrind log.
report() {  # <name> <log>
  local name=$1 log=$2 definite indirect possible invalid
  definite=$(sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' "$log" | tail -1 | tr -d ,)
  indirect=$(sed -n 's/.*indirectly lost: \([0-9,]*\) bytes.*/\1/p' "$log" | tail -1 | tr -d ,)
  possible=$(sed -n 's/.*possibly lost: \([0-9,]*\) bytes.*/\1/p' "$log" | tail -1 | tr -d ,)
  invalid=$(grep -c -E '^==[0-9]+== (Invalid (read|write|free)|Mismatched free|Syscall param|Conditional jump|Use of uninitialised)' "$log" || true)
  # No "LEAK SUMMARY" at all means that nothing was lost.
  if ! grep -q 'LEAK SUMMARY' "$log" && grep -q 'All heap blocks were freed' "$log"; then
    definite=0 indirect=0 possible=0
  fi
  echo "$name: definitely lost ${definite:-?} bytes, indirectly lost ${indirect:-?} bytes," \
    "possibly lost ${possible:-0} bytes, invalid accesses $invalid" \
    "($(grep -o 'suppressed: [0-9,]* bytes in [0-9,]* blocks' "$log" | tail -1 || echo 'suppressed: 0'))"
  [ "${definite:-1}" = 0 ] && [ "${indirect:-1}" = 0 ] && [ "$invalid" = 0 ]
}

status=0

# --- the storm, in-process and offscreen -----------------------------------
if [ "$mode" != --real ]; then
  log="$logs/storm.valgrind.log"
  echo "storm: ${STORM_ACTIONS:-1500} actions under valgrind (this takes a few minutes)"
  QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false' LC_ALL=C.UTF-8 \
    VANTREL_STORM_SEED=${STORM_SEED:-7} VANTREL_STORM_ACTIONS=${STORM_ACTIONS:-1500} \
    "${memcheck[@]}" --log-file="$log" "$build/tests/storm/window_storm_test" >"$logs/storm.out" 2>&1 ||
    { echo "storm: the test failed, see $logs/storm.out"; status=1; }
  grep -E '^QINFO.*actions in' "$logs/storm.out" || true
  report storm "$log" || status=1
fi

# --- the real program on a virtual display ---------------------------------
if [ "$mode" != --storm ]; then
  display=
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
  done
  [ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$logs/xvfb.log" 2>&1 &
  started+=($!)
  export DISPLAY=":$display"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

  log="$logs/vantrel.valgrind.log"
  # As on a desktop, with a session bus (Qt asks it for a global menu bar).
  LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb dbus-run-session -- "${memcheck[@]}" --log-file="$log" \
    "$build/ui/vantrel" >"$logs/vantrel.out" 2>&1 &
  session=$!
  started+=("$session")
  main=$(timeout 180 xdotool search --sync --onlyvisible --name '^Vantrel$' | head -1 || true)
  [ -n "$main" ] || { echo "vantrel: no window appeared, see $logs/vantrel.out" >&2; exit 1; }
  app=$(xdotool getwindowpid "$main")
  sleep 5  # the first paint under valgrind
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # Design coordinates are relative to the client area below the menu bar,
  # which is 433 pixels high and ends at the window's bottom edge.
  ox=$X oy=$((Y + HEIGHT - 433))
  delay=${LEAK_DELAY:-0.7}
  actions=0 boxes=0

  # Boxes (warnings, errors, the About box) are dialog windows; popups and
  # the help window are not. Each box is answered with Return.
  answered=0
  answer_boxes() {
    local w type found
    answered=0
    for _ in $(seq 10); do
      found=
      for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
        [ "$w" = "$main" ] && continue
        type=$(xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null || true)
        case "$type" in
          *_NET_WM_WINDOW_TYPE_DIALOG*) found=$w ;;
          *_NET_WM_WINDOW_TYPE_NORMAL) xdotool windowmove "$w" 700 0 2>/dev/null || true ;;  # help, out of the way
        esac
      done
      [ -z "$found" ] && return 0
      xdotool windowfocus --sync "$found" key Return 2>/dev/null || true
      boxes=$((boxes + 1)) answered=$((answered + 1))
      sleep "$delay"
    done
  }
  settle() { sleep "$delay"; answer_boxes; }
  # A click whose focus change brought up a box was dropped: click again.
  click() {
    xdotool mousemove $((ox + $1)) $((oy + $2)) click 1
    settle
    if [ "$answered" != 0 ]; then xdotool click 1; settle; fi
  }
  # The keyboard goes to the window only once it is active again after a
  # box: a click on a label (which takes no focus) brings it back.
  keys() { xdotool mousemove $((ox + 116)) $((oy + 358)) click 1; sleep 0.3; xdotool key --delay 80 "$@"; settle; }
  typed() {
    xdotool key ctrl+a
    if [ -n "$1" ]; then xdotool type --delay 60 -- "$1"; else xdotool key BackSpace; fi
    settle
  }
  # pick <variable> <choices...>: a random choice, in this shell (a command
  # substitution would reseed RANDOM and the run would not replay).
  pick() { local -n chosen=$1; shift; local a=("$@"); chosen=${a[RANDOM % ${#a[@]}]}; }

  fields=("172 174" "164 206" "164 238" "152 292" "320 206" "320 238")  # CT, VP, VS, length, B, C
  texts=(200 7200 120 0.100 600 13200 134 106 1665 19900 50 2500 49 1666 2499 19901 105 135 0 -5 0.5 2 10
    100 100.1 1e3 . abc '$C8' ' 200' '200 ' 12.5 '' 1e4933 99999999999999999999 18 24 36 0 -18 60 1000000)
  radios=("56 64" "56 83" "56 102" "56 121" "266 64" "266 83" "266 102" "266 121" "38 287" "38 306" "266 287"
    "266 306")
  lists=("320 174" "356 352" "356 384" "353 206" "353 238")  # A, copper, ACSR, B and C by their arrows

  RANDOM=${LEAK_SEED:-1}
  echo "vantrel: ${LEAK_ACTIONS:-200} actions under valgrind on display :$display"
  for _ in $(seq "${LEAK_ACTIONS:-200}"); do
    actions=$((actions + 1))
    case $((RANDOM % 12)) in
      0 | 1 | 2) pick at "${fields[@]}"; pick text "${texts[@]}"; click $at; typed "$text" ;;
      3 | 4) pick at "${radios[@]}"; click $at ;;
      5) pick at "${lists[@]}"; click $at  # the list opens and takes the keys
         moves=(); for ((i = RANDOM % 6; i > 0; i--)); do moves+=(Down); done
         xdotool key --delay 80 "${moves[@]}" Return; settle ;;
      6 | 7) click 52 368 ;;  # Calculate
      8) pick at "${fields[@]}"; pick tabs Tab "Tab Tab" shift+Tab "Tab Tab Tab Tab Tab Tab" "Tab space"
         click $at; xdotool key --delay 80 $tabs; settle ;;
      9) xdotool mousemove $((ox + 100)) $((oy + 422)) click --repeat 2 --delay 80 1; settle ;;  # status line
      10) keys alt+h Down Return ;;  # Help > About...
      11) if [ $((RANDOM % 4)) = 0 ]; then keys alt+h Return; else click 152 292; fi ;;  # Help > Contents
    esac
  done
  echo "vantrel: $actions actions, $boxes boxes answered; File > Exit"
  keys alt+f Return  # "Exit", the only item of the File menu
  if ! timeout 180 tail --pid="$session" -f /dev/null; then
    echo "vantrel: did not end after File > Exit" >&2
    status=1
  fi
  report vantrel "$log" || status=1
fi

exit $status
