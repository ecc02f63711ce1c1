#!/usr/bin/env bash
# Screenshots of the feeder window with every example feeder in
# docs/examples/, at 1024 x 700 and at 1600 x 1000, into docs/screenshots/
# (feeder-NAME-WIDTHxHEIGHT.png), and the first example with a fault typed
# in (feeder-fault-WIDTHxHEIGHT.png: "400 A" for the CT primary, the field
# marked and the last results greyed), and the recommended settings for it
# (feeder-recommend-WIDTHxHEIGHT.png: Ctrl+R). Each is the whole screen of a bare
# Xvfb exactly the window's size, taken with ImageMagick's import once the
# window has had two seconds to draw.
#   scripts/feeder-window-screenshots.sh [PROGRAM]
# PROGRAM is vantrel, build/dev/ui/vantrel by default. Needs Xvfb and
# ImageMagick (import), and xdotool for the typing.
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
mkdir -p docs/screenshots

for size in 1024x700 1600x1000; do
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  for input in docs/examples/*.json; do
    name=$(basename "$input" .json)
    "$program" --feeder "$input" -geometry "${size}+0+0" &
    pid=$!
    sleep 2
    import -window root "docs/screenshots/feeder-$name-$size.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "docs/screenshots/feeder-$name-$size.png"
  done
  # The keyboard: the window starts in its first field; the next is the CT
  # primary. Without a window manager the window is given the focus here.
  "$program" --feeder docs/examples/two-section-wye.json -geometry "${size}+0+0" &
  pid=$!
  sleep 2
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --pid "$pid" | head -n1)"
  xdotool key Tab ctrl+a
  xdotool type --delay 30 "400 A"
  xdotool key Tab
  sleep 1
  import -window root "docs/screenshots/feeder-fault-$size.png"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "docs/screenshots/feeder-fault-$size.png"
  "$program" --feeder docs/examples/two-section-wye.json -geometry "${size}+0+0" &
  pid=$!
  sleep 2
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --pid "$pid" | head -n1)"
  xdotool key ctrl+r
  sleep 1
  import -window root "docs/screenshots/feeder-recommend-$size.png"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "docs/screenshots/feeder-recommend-$size.png"
  kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done
