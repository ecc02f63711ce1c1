#!/usr/bin/env bash
# Screenshots of the network window at 1024 x 700 and at 1600 x 1000 into
# docs/screenshots/ (network-NAME-WIDTHxHEIGHT.png):
#   network-ieee13-SIZE            the IEEE 13-node study (load centre 671): the
#                                  Regulators page beside the map;
#   network-ieee13-results-SIZE    its Results page beside the profile;
#   network-ieee13-fault-SIZE      R 30 typed for the bank: the field marked
#                                  with the engine's message, the last results greyed;
#   network-ieee123-SIZE           the IEEE 123-node script, a new study of it;
#   network-ieee123-recommend-SIZE its Results page with every bank recommended in turn.
# Each is the whole screen of a bare Xvfb exactly the window's size, taken
# with ImageMagick's import once the window has had time to draw; the
# examples are copied first, so that nothing is written beside the
# repository's own.
#   scripts/network-window-screenshots.sh [PROGRAM]
# PROGRAM is vantrel, build/dev/ui/vantrel by default. Needs Xvfb,
# ImageMagick (import) and xdotool for the keys.
set -euo pipefail
cd "$(dirname "$0")/.."

program=$(realpath "${1:-build/dev/ui/vantrel}")
[ -x "$program" ] || { echo "not built: $program" >&2; exit 2; }
for tool in Xvfb import xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p docs/screenshots "$work/ieee"
cp docs/examples/ieee/* "$work/ieee/"

# shoot NAME FILE WAIT [KEY...]: the window with FILE, the keys pressed
# (type:TEXT types TEXT, sleep:N waits N seconds), into
# docs/screenshots/network-NAME-SIZE.png.
shoot() {
  local name=$1 input=$2
  shift 2
  "$program" --feeder "$input" -geometry "${size}+0+0" &
  pid=$!
  sleep 2
  if [ $# -gt 0 ]; then
    xdotool windowfocus --sync "$(xdotool search --onlyvisible --pid "$pid" | head -n1)"
    for key in "$@"; do
      case "$key" in
        type:*) xdotool type --delay 30 "${key#type:}" ;;
        sleep:*) sleep "${key#sleep:}" ;;
        *) xdotool key "$key" ;;
      esac
    done
    sleep 1
  fi
  import -window root "docs/screenshots/network-$name-$size.png"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "docs/screenshots/network-$name-$size.png"
}

for size in 1024x700 1600x1000; do
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  shoot ieee13 "$work/ieee/ieee13-study.json"
  shoot ieee13-results "$work/ieee/ieee13-study.json" alt+u alt+p
  # Alt+R is the R field's access key on the Regulators page.
  shoot ieee13-fault "$work/ieee/ieee13-study.json" alt+r ctrl+a type:30 Return
  shoot ieee123 "$work/ieee/ieee123.dss"
  shoot ieee123-recommend "$work/ieee/ieee123.dss" alt+u alt+p alt+r sleep:10
  kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done
