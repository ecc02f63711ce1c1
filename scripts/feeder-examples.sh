#!/usr/bin/env bash
# Writes, for every example feeder in docs/examples/, what vantrel-feeder
# makes of it into docs/feeder-examples/: the report (NAME.txt), the JSON
# line (NAME.jsonl), the voltage profile (NAME.svg, and NAME.png rendered
# from it with rsvg-convert where that is installed) and the OpenDSS script
# (NAME.dss); and with --recommend the report and the recommended settings'
# profile (NAME-recommended.txt, NAME-recommended.svg and .png).
#   scripts/feeder-examples.sh [PROGRAM]          write them
#   scripts/feeder-examples.sh --check [PROGRAM]  fail if any text file is
#                                                 not what the program writes now
#   scripts/feeder-examples.sh --check --emulator WINE PROGRAM.exe
#                                                 the same for a Windows build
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
examples=docs/examples
target=docs/feeder-examples

out=$target
if [ $check -eq 1 ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
out=$(realpath "$out")

status=0
for input in "$examples"/*.json; do
  name=$(basename "$input" .json)
  # Run beside the input, so that the outputs name the feeder by its file
  # name alone. Status 1 (a feeder beyond its limits still checks as 0)
  # would mean the example itself is broken.
  (cd "$examples" &&
    "${run[@]}" --svg "$out/$name.svg" --dss "$out/$name.dss" "$name.json" > "$out/$name.txt" &&
    "${run[@]}" --json "$name.json" > "$out/$name.jsonl" &&
    "${run[@]}" --recommend --svg "$out/$name-recommended.svg" "$name.json" > "$out/$name-recommended.txt")
  if [ $check -eq 1 ]; then
    for file in "$name.txt" "$name.jsonl" "$name.svg" "$name.dss" "$name-recommended.txt" "$name-recommended.svg"; do
      if ! cmp -s "$out/$file" "$target/$file"; then
        echo "$target/$file is not what vantrel-feeder writes now; run scripts/feeder-examples.sh" >&2
        status=1
      fi
    done
  elif command -v rsvg-convert > /dev/null; then
    rsvg-convert --background-color=white -o "$out/$name.png" "$out/$name.svg"
    rsvg-convert --background-color=white -o "$out/$name-recommended.png" "$out/$name-recommended.svg"
  else
    echo "rsvg-convert is not installed (Debian: librsvg2-bin): $name.png left as it was" >&2
  fi
done

if [ $check -eq 1 ]; then
  # An example written earlier whose input has gone.
  for written in "$target"/*.txt; do
    [ -e "$written" ] || continue
    name=$(basename "$written" .txt)
    name=${name%-recommended}
    if [ ! -e "$examples/$name.json" ]; then
      echo "$written has no example $examples/$name.json any more" >&2
      status=1
    fi
  done
  [ $status -eq 0 ] && echo "docs/feeder-examples/ is up to date"
fi
exit $status
