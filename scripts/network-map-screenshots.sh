#!/usr/bin/env bash
# Screenshots of the network's map as the window shows it
# (NetworkMapView), with the IEEE 13- and 123-node examples and a script
# without coordinates, into DIR (docs/screenshots by default) as
# network-map-NAME.png: the whole map, a bus read by the pointer, the
# keyboard's readout, zoomed in about a bus, greyed while a recheck is on
# its way, and picking the load centre. Each is the whole screen of a bare
# Xvfb of the view's size, taken with ImageMagick's import.
#   scripts/network-map-screenshots.sh [PROGRAM [DIR]]
# PROGRAM is build/dev/tests/ui/feeder/network_map_preview by default.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=scripts/screenshots-common.sh
. scripts/screenshots-common.sh
out=${2:-docs/screenshots}
screenshots_setup "${1:-build/dev/tests/ui/feeder/network_map_preview}" Xvfb import
mkdir -p "$out"

cat >"$work/tree.dss" <<'DSS'
Clear
New Circuit.tree bus1=src basekv=12.47 pu=1.0 phases=3
New LineCode.c3 nphases=3 units=mi rmatrix=(0.35 | 0.16 0.34 | 0.16 0.15 0.34) xmatrix=(1.02 | 0.50 1.05 | 0.42 0.38 1.03)
New LineCode.c1 nphases=1 units=mi rmatrix=(1.33) xmatrix=(1.35)
New Line.sa bus1=src bus2=a linecode=c3 length=1 units=mi
New Line.ab bus1=a bus2=b linecode=c3 length=2 units=mi
New Line.bc bus1=b bus2=c linecode=c3 length=2 units=mi
New Line.ce bus1=c bus2=e linecode=c3 length=2 units=mi
New Line.ad bus1=a.2 bus2=d.2 phases=1 linecode=c1 length=0.5 units=mi
New Line.bf bus1=b.1 bus2=f.1 phases=1 linecode=c1 length=1 units=mi
New Line.fg bus1=f.1 bus2=g.1 phases=1 linecode=c1 length=1 units=mi
New Capacitor.cap bus1=c phases=3 kvar=600 kv=12.47
New Load.e bus1=e kv=12.47 kw=3000 kvar=1200
New Load.d bus1=d.2 phases=1 kv=7.2 kw=200 kvar=80
New Load.g bus1=g.1 phases=1 kv=7.2 kw=400 kvar=150
Set VoltageBases=[12.47]
CalcVoltageBases
DSS

# shoot NAME SIZE SCRIPT [OPTION...]
shoot() {
  local name=$1 size=$2 script=$3
  shift 3
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  "$program" "$script" --size "$size" "$@" >"$work/ready" &
  local pid=$!
  for _ in $(seq 100); do grep -q ready "$work/ready" 2>/dev/null && break; sleep 0.1; done
  sleep 1
  import -window root "$out/network-map-$name.png"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  echo "$out/network-map-$name.png"
}

ieee=docs/examples/ieee
shoot ieee13 980x700 "$ieee/ieee13.dss" --select 671
shoot ieee13-hover 980x700 "$ieee/ieee13.dss" --hover 675
shoot ieee13-lightest-keys 980x700 "$ieee/ieee13.dss" --level 0 --key 4
shoot ieee13-picking 980x700 "$ieee/ieee13.dss" --pick --hover 680
shoot ieee13-stale 980x700 "$ieee/ieee13.dss" --stale
shoot ieee123 1280x900 "$ieee/ieee123.dss"
shoot ieee123-zoomed 1280x900 "$ieee/ieee123.dss" --zoom 8@67 --hover 67
shoot ieee123-small 640x460 "$ieee/ieee123.dss"
shoot tree 980x700 "$work/tree.dss" --hover f
