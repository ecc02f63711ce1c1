#!/usr/bin/env bash
# The feeder files' MIME type as a desktop would learn it from the package:
# shared-mime-info's own tool builds a database from the system's types and
# ours in a folder of its own, which must parse without a word of complaint;
# then GLib (as file managers use it) names a file x.feeder.json by our type,
# a sub-class of JSON, and leaves a plain .json file plain JSON; a network's
# OpenDSS script x.dss is text/x-opendss, a sub-class of plain text.
#   mime_type_test.sh packaging/mime/io.github.vantrel.Vantrel.xml
set -euo pipefail

types=$1
feeder_type=application/x-vantrel-feeder+json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_DIRS=$work/data XDG_DATA_HOME=$work/home

mkdir -p "$work/data/mime/packages" "$work/home"
cp /usr/share/mime/packages/freedesktop.org.xml "$types" "$work/data/mime/packages/"
complaints=$(update-mime-database "$work/data/mime" 2>&1)
if [ -n "$complaints" ]; then
  echo "update-mime-database complained about $types:" >&2
  echo "$complaints" >&2
  exit 1
fi

fail=0
expect() {  # expect WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "$1: expected '$2', got '$3'" >&2
    fail=1
  fi
}
expect "sub-class of" "$feeder_type application/json" "$(grep "^$feeder_type " "$work/data/mime/subclasses" || true)"

content_type() {
  gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
echo '{"sections": []}' > "$work/x.feeder.json"
echo '{"sections": []}' > "$work/x.json"
echo '{"sections": []}' > "$work/X.FEEDER.JSON"
expect "x.feeder.json" "$feeder_type" "$(content_type "$work/x.feeder.json")"
expect "X.FEEDER.JSON" "$feeder_type" "$(content_type "$work/X.FEEDER.JSON")"
expect "x.json" application/json "$(content_type "$work/x.json")"
script_type=text/x-opendss
expect "sub-class of" "$script_type text/plain" "$(grep "^$script_type " "$work/data/mime/subclasses" || true)"
printf 'Clear\nNew Circuit.c bus1=a basekv=12.47\n' > "$work/ieee13.dss"
printf 'Clear\n' > "$work/IEEE13.DSS"
expect "ieee13.dss" "$script_type" "$(content_type "$work/ieee13.dss")"
expect "IEEE13.DSS" "$script_type" "$(content_type "$work/IEEE13.DSS")"
exit $fail
