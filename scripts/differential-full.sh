#!/usr/bin/env bash
# The full differential run of the number-text conversions against the exact
# model: builds conversion_driver in build/differential and checks a million
# seeded cases (or as many as given) in a few parallel parts.
#   scripts/differential-full.sh                 1,000,000 cases, seed 1
#   scripts/differential-full.sh 5000000 7       5,000,000 cases, seed 7
set -euo pipefail
cd "$(dirname "$0")/.."

cases="${1:-1000000}"
seed="${2:-1}"
parts="${PARTS:-2}"
build_dir=build/differential

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_BUILD_GUI=OFF \
  -DVANTREL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j2 --target conversion_driver
driver="$build_dir/tests/differential/conversion_driver"

# Each part has its own seed, derived from the given one, and its own share.
started=$(date +%s)
pids=()
for part in $(seq 1 "$parts"); do
  share=$(( cases / parts + (part <= cases % parts ? 1 : 0) ))
  python3 tests/differential/run_differential.py --driver "$driver" --cases "$share" \
    --seed $(( seed * 1000 + part )) >"$build_dir/part-$part.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for part in $(seq 1 "$parts"); do
  echo "== part $part"; cat "$build_dir/part-$part.log"
done
echo "all parts: $cases cases, seed $seed, $(( $(date +%s) - started )) s wall, status $status"
exit $status
