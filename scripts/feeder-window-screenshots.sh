#!/usr/bin/env bash
# Screenshots of the feeder window with every example feeder in
# docs/examples/, at 1024 x 700 and at 1600 x 1000, into docs/screenshots/
# (feeder-NAME-WIDTHxHEIGHT.png), and of the first example:
#   feeder-fault-SIZE.png      "400 A" typed for the CT primary: the field
#                              marked and the last results greyed;
#   feeder-recommend-SIZE.png  the recommended settings for it (Ctrl+R);
#   feeder-loads-SIZE.png      the Loads and limits page (its power factors
#                              and load levels);
#   feeder-cases-SIZE.png      the cases page under the results;
# and of tests/cli/feeder_golden/settings_rest_above (settings already on
# the control that do not hold where the control may rest):
#   feeder-settings-on-control-SIZE.png.
# Then the first example's report, given a heading and with the
# recommendation asked for, as the window exports it to PDF (Export > Report
# as PDF), its first page as feeder-report-page-1.png (pdftoppm).
# Each is the whole screen of a bare Xvfb exactly the window's size, taken
# with ImageMagick's import once the window has had two seconds to draw.
#   scripts/feeder-window-screenshots.sh [PROGRAM]
# PROGRAM is vantrel, build/dev/ui/vantrel by default. Needs Xvfb,
# ImageMagick (import), xdotool for the keys and pdftoppm (poppler-utils).
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=scripts/screenshots-common.sh
. scripts/screenshots-common.sh
screenshots_setup "${1:-build/dev/ui/vantrel}" Xvfb import xdotool pdftoppm
export XDG_CONFIG_HOME="$work/config"
mkdir -p docs/screenshots

# shoot NAME FILE [KEY...]: the window with FILE, the keys pressed (type:TEXT
# types TEXT), into docs/screenshots/feeder-NAME-SIZE.png.
shoot() {
  shoot_window feeder "$@"
}

for size in 1024x700 1600x1000; do
  start_xvfb "$size"
  for input in docs/examples/*.json; do
    shoot "$(basename "$input" .json)" "$input"
  done
  # The keyboard: the window starts in its first field (the connection);
  # the next is the CT primary, and Shift+Tab reaches the form's page
  # buttons, then round the back of the window the tables'. Without a
  # window manager the window is given the focus here.
  shoot fault docs/examples/two-section-wye.json Tab ctrl+a type:"400 A" Tab
  shoot recommend docs/examples/two-section-wye.json ctrl+r
  shoot loads docs/examples/two-section-wye.json shift+Tab Right
  shoot cases docs/examples/two-section-wye.json shift+Tab shift+Tab shift+Tab Right
  cp tests/cli/feeder_golden/settings_rest_above/input.json "$work/settings-rest-above.json"
  shoot settings-on-control "$work/settings-rest-above.json"
  if [ "$size" = 1024x700 ]; then
    # Export > Report as PDF, into the copy's folder as the dialog suggests,
    # with a heading for the report and the recommendation asked for first.
    python3 - docs/examples/two-section-wye.json "$work/two-section-wye.json" <<'PY'
import json, sys
feeder = json.load(open(sys.argv[1]))
feeder["report"] = {"title": "Two-section wye feeder: regulator settings", "regulator": "R-1 (example)",
                    "prepared_by": "Vantrel's screenshots"}
json.dump(feeder, open(sys.argv[2], "w"), indent=2)
PY
    "$program" --feeder "$work/two-section-wye.json" -geometry "${size}+0+0" &
    pid=$!
    sleep 2
    window=$(xdotool search --onlyvisible --pid "$pid" | head -n1)
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+r
    sleep 1
    xdotool key Escape
    xdotool windowfocus --sync "$window"
    xdotool key alt+x d
    sleep 1
    xdotool key Return
    for _ in $(seq 50); do [ -s "$work/two-section-wye.pdf" ] && break; sleep 0.1; done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pdftoppm -r 96 -png -f 1 -l 1 -singlefile "$work/two-section-wye.pdf" docs/screenshots/feeder-report-page-1
    echo "docs/screenshots/feeder-report-page-1.png"
  fi
  kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done
