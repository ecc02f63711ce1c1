#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan and UBSan on) and runs them.
#   scripts/fuzz-all.sh                      each target for 600 s, one after the other
#   scripts/fuzz-all.sh -t 60 format         one target (or several) for 60 s each
#   scripts/fuzz-all.sh --build-only         only build them
#   scripts/fuzz-all.sh --runs 2000 format   a short run: the seeds, then 2000
#                                            inputs in all, seeded; new inputs
#                                            are thrown away (what ./test does)
#   scripts/fuzz-all.sh --merge              fold what the runs found into the small
#                                            seed corpora in fuzz/corpus (-merge=1)
#   --no-build                               run what an earlier --build-only built
#                                            (the suite's runs, which start together
#                                            and must not build one tree at once)
#   --build-dir DIR                          where to build (default build/fuzz)
#   --max-len N                              longest input to try (libFuzzer's
#                                            default is 4096 bytes)
# New inputs collect in DIR/corpus/<target>, crashes and broken properties in
# DIR/artifacts, logs in DIR/logs. One process per target (the machine is
# small and shared); run two copies of this script for two targets at once.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
build_dir=build/fuzz
build_only=0
no_build=0
merge=0
runs=0
max_len=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -t) seconds="$2"; shift 2 ;;
    --build-dir) build_dir="$2"; shift 2 ;;
    --build-only) build_only=1; shift ;;
    --no-build) no_build=1; shift ;;
    --merge) merge=1; shift ;;
    --runs) runs="$2"; shift 2 ;;
    --max-len) max_len=(-max_len="$2"); shift 2 ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(parse_integer parse_float format cli_rows feeder dss)

if ! command -v clang++ >/dev/null; then
  echo "fuzz-all: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

if [ $no_build -eq 0 ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTREL_FUZZ=ON -DVANTREL_BUILD_GUI=OFF -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build_dir" -j2 --target fuzzers
fi
[ $build_only -eq 1 ] && exit 0

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build_dir/artifacts" "$build_dir/logs"
status=0
for t in "${targets[@]}"; do
  program="$build_dir/fuzz/${t}_fuzzer"
  seeds="fuzz/corpus/$t"
  found="$build_dir/corpus/$t"
  mkdir -p "$found" "$seeds"
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=("-dict=fuzz/$t.dict")
  if [ $merge -eq 1 ]; then
    fresh="$build_dir/merged/$t"
    rm -rf "$fresh" && mkdir -p "$fresh"
    # Edges only, not hit counts: a few dozen inputs per target, not hundreds.
    "$program" -merge=1 -use_counters=0 "$fresh" "$seeds" "$found" >"$build_dir/logs/$t.merge.log" 2>&1
    rm -f "$seeds"/* && cp "$fresh"/* "$seeds"/
    echo "$t: $(ls "$seeds" | wc -l) inputs, $(du -sk "$seeds" | cut -f1) KiB in $seeds"
    continue
  fi
  limit=(-max_total_time="$seconds")
  if [ "$runs" -gt 0 ]; then
    found=$(mktemp -d)
    trap 'rm -rf "$found"' EXIT
    limit=(-runs="$runs" -seed=1)
    echo "$t: $runs runs (log $build_dir/logs/$t.short.log)"
    log="$build_dir/logs/$t.short.log"
  else
    echo "$t: fuzzing for $seconds s (log $build_dir/logs/$t.log)"
    log="$build_dir/logs/$t.log"
  fi
  if "$program" "${dict[@]}" "${limit[@]}" ${max_len[@]+"${max_len[@]}"} -print_final_stats=1 \
      -artifact_prefix="$build_dir/artifacts/$t-" "$found" "$seeds" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$log" || true
  else
    status=1
    echo "$t: FOUND A FAILURE, see $log and $build_dir/artifacts" >&2
    grep -E -A3 'property broken|ERROR:|SUMMARY' "$log" | head -12 >&2 || true
  fi
  [ "$runs" -gt 0 ] && rm -rf "$found"
done
exit $status
