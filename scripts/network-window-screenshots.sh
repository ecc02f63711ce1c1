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

# shellcheck source=scripts/screenshots-common.sh
. scripts/screenshots-common.sh
screenshots_setup "${1:-build/dev/ui/vantrel}" Xvfb import xdotool
export XDG_CONFIG_HOME="$work/config"
mkdir -p docs/screenshots "$work/ieee"
cp docs/examples/ieee/* "$work/ieee/"

# shoot NAME FILE [KEY...]: the window with FILE, the keys pressed
# (type:TEXT types TEXT, sleep:N waits N seconds), into
# docs/screenshots/network-NAME-SIZE.png.
shoot() {
  shoot_window network "$@"
}

for size in 1024x700 1600x1000; do
  start_xvfb "$size"
  shoot ieee13 "$work/ieee/ieee13-study.json"
  shoot ieee13-results "$work/ieee/ieee13-study.json" alt+u alt+p
  # Alt+R is the R field's access key on the Regulators page.
  shoot ieee13-fault "$work/ieee/ieee13-study.json" alt+r ctrl+a type:30 Return
  shoot ieee123 "$work/ieee/ieee123.dss"
  shoot ieee123-recommend "$work/ieee/ieee123.dss" alt+u alt+p alt+r sleep:10
  kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done
