#!/usr/bin/env bash
# Writes, for every example network in docs/examples/ (the worked example
# and the IEEE feeders in docs/examples/ieee/), what vantrel-feeder makes of
# it into docs/network-examples/: the report (NAME.txt), the JSON line
# (NAME.jsonl), the voltage profile (NAME-profile.svg) and, for a script
# with bus coordinates, the map (NAME-map.svg); and for every study file
# (docs/examples/ieee/NAME-study.json) the same with --recommend, the
# profile the recommended settings'. Each picture also as PNG rendered with
# rsvg-convert where that is installed.
#   scripts/network-examples.sh [PROGRAM]          write them
#   scripts/network-examples.sh --check [PROGRAM]  fail if any text file is
#                                                  not what the program writes now
#   scripts/network-examples.sh --check --emulator WINE PROGRAM.exe
# PROGRAM is vantrel-feeder, build/dev/cli/vantrel-feeder by default. The
# pictures are compared as SVG text, not as rendered pixels.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
run=()
if [ "${1:-}" = "--emulator" ]; then run=("$2"); shift 2; fi
program=$(realpath "${1:-build/dev/cli/vantrel-feeder}")
run+=("$program")
target=docs/network-examples

out=$target
if [ $check -eq 1 ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
out=$(realpath "$out")

status=0
for input in docs/examples/*.dss docs/examples/ieee/*.dss docs/examples/ieee/*-study.json; do
  folder=$(dirname "$input")
  file=$(basename "$input")
  name=${file%.dss}
  name=${name%.json}
  files=("$name.txt" "$name.jsonl" "$name-profile.svg")
  map=()
  recommend=()
  case "$file" in
    *.json) recommend=(--recommend) ;;
    *)
      if grep -qi '^ *buscoords' "$input"; then
        map=(--map "$out/$name-map.svg")
        files+=("$name-map.svg")
      fi
      ;;
  esac
  # Run beside the input, so that the outputs name the network by its file
  # name alone. Status 1 would mean the example itself is broken.
  (cd "$folder" &&
    "${run[@]}" "${recommend[@]}" --svg "$out/$name-profile.svg" "${map[@]}" "$file" > "$out/$name.txt" &&
    "${run[@]}" "${recommend[@]}" --json "$file" > "$out/$name.jsonl")
  if [ $check -eq 1 ]; then
    for file in "${files[@]}"; do
      if ! cmp -s "$out/$file" "$target/$file"; then
        echo "$target/$file is not what vantrel-feeder writes now; run scripts/network-examples.sh" >&2
        status=1
      fi
    done
  elif command -v rsvg-convert > /dev/null; then
    for file in "${files[@]}"; do
      case "$file" in
        *.svg) rsvg-convert --background-color=white -o "$out/${file%.svg}.png" "$out/$file" ;;
      esac
    done
  else
    echo "rsvg-convert is not installed (Debian: librsvg2-bin): $name's pictures left as they were" >&2
  fi
done

if [ $check -eq 1 ]; then
  # An example written earlier whose input has gone.
  for written in "$target"/*.txt; do
    [ -e "$written" ] || continue
    name=$(basename "$written" .txt)
    if [ ! -e "docs/examples/$name.dss" ] && [ ! -e "docs/examples/ieee/$name.dss" ] &&
      [ ! -e "docs/examples/ieee/$name.json" ]; then
      echo "$written has no example $name.dss or $name.json in docs/examples/ any more" >&2
      status=1
    fi
  done
  [ $status -eq 0 ] && echo "docs/network-examples/ is up to date"
fi
exit $status
