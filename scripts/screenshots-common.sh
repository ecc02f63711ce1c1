# What the screenshot scripts share, sourced by each after it has changed
# to the repository's root:
#   screenshots_setup PROGRAM TOOL...  PROGRAM an executable, each TOOL on
#                                      the path (else exit 2); makes $work (a
#                                      folder removed on exit) with a private
#                                      XDG runtime folder, and the X platform
#   start_xvfb SIZE                    a bare Xvfb of SIZE (1024x700) as
#                                      $DISPLAY, its pid in $xvfb_pid
#   shoot_window PREFIX NAME FILE [KEY...]
#                                      vantrel ($program) at $size with FILE,
#                                      the keys pressed (type:TEXT types TEXT,
#                                      sleep:N waits N seconds), into
#                                      docs/screenshots/PREFIX-NAME-SIZE.png
# shellcheck shell=bash

screenshots_setup() {
  program=$(realpath "$1")
  shift
  [ -x "$program" ] || { echo "not built: $program" >&2; exit 2; }
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
  done
  work=$(mktemp -d)
  xvfb_pid=
  trap screenshots_cleanup EXIT
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

screenshots_cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}

start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}

# $size is the caller's, the size being shot.
# shellcheck disable=SC2154
shoot_window() {
  local prefix=$1 name=$2 input=$3
  shift 3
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
  import -window root "docs/screenshots/$prefix-$name-$size.png"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "docs/screenshots/$prefix-$name-$size.png"
}
