#!/usr/bin/env bash
# Throughput of vantrel-calc on 1,000,000 valid rows, side by side in one run
# with the same job done in plain Python (bench/peer_calc.py: the csv module
# and binary doubles) and, optionally, with pandas (bench/peer_calc_pandas.py).
#   bench/cli_throughput.sh [options] [PROGRAM]
#     PROGRAM          vantrel-calc to time (default: the release build,
#                      cmake --preset release && cmake --build --preset release)
#     --before OTHER   a second build timed beside it (an older commit, say)
#     --input KIND     varied (default): rows as a utility keeps them, every
#                      column varied, drawn with a fixed seed by
#                      bench/make_rows.py; worked: the ten worked examples
#                      over and over, which keeps every cache warm; all: both,
#                      one after the other
#     --seed N         the seed of the varied rows (default 1)
#     --rows N         rows in the generated input (default 1000000)
#     --runs N         runs of each program and mode; the best counts (default 3)
#     --python-runs N  runs of the Python peers (default 1; each takes seconds)
#     --modes "M ..."  the modes to time (default: "default --raw --json" and
#                      "--jobs 2" when the program has it)
#     --no-python      skip the Python peers
#     --pandas         time the pandas peer too (needs Debian's python3-pandas;
#                      skipped with a note when it is missing)
# vantrel-calc runs pinned to one core unless the mode asks for more jobs.
# Prints, per mode, wall and CPU seconds, rows per second and the ratio of
# the plain Python peer's CPU time to each program's; then the peak resident
# size for 1,000 and 1,000,000 rows (of the last input), and the load
# average before and after.
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/release/cli/vantrel-calc
before=""
inputs=varied
seed=1
rows=1000000
runs=3
python_runs=1
modes=""
python=1
pandas=0
while [ $# -gt 0 ]; do
  case "$1" in
    --before) before="$2"; shift 2 ;;
    --input) inputs="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --rows) rows="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --python-runs) python_runs="$2"; shift 2 ;;
    --modes) modes="$2"; shift 2 ;;
    --no-python) python=0; shift ;;
    --pandas) pandas=1; shift ;;
    -h|--help) sed -n '2,27p' "$0"; exit 0 ;;
    *) program="$1"; shift ;;
  esac
done
case "$inputs" in
  varied|worked) ;;
  all) inputs="varied worked" ;;
  *) echo "--input is varied, worked or all, not '$inputs'" >&2; exit 2 ;;
esac
for p in "$program" $before; do
  if [ ! -x "$p" ]; then
    echo "No program at $p; build it first:" >&2
    echo "  cmake --preset release && cmake --build --preset release --target vantrel-calc" >&2
    exit 2
  fi
done
if [ -z "$modes" ]; then
  modes="default --raw --json"
  if "$program" --help | grep -q -- '--jobs'; then modes="$modes --jobs=2"; fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make_rows KIND N: N data rows of that kind, with the header.
make_rows() { python3 bench/make_rows.py --rows "$2" --seed "$seed" "$1"; }

pin=()
if command -v taskset >/dev/null; then pin=(taskset -c 0); fi

# One run: prints "wall_seconds cpu_seconds peak_kb"; fails on a status
# other than 0.
run_once() {
  local start end status
  start=$(date +%s%N)
  set +e
  /usr/bin/env time -f '%U %S %M' -o "$work/time" "$@" < "$input" > /dev/null 2> "$work/err"
  status=$?
  set -e
  end=$(date +%s%N)
  if [ "$status" -ne 0 ]; then
    echo "$* ended with status $status:" >&2
    cat "$work/err" >&2
    exit 1
  fi
  awk -v ns=$((end - start)) '{ printf "%.3f %.3f %d\n", ns / 1e9, $1 + $2, $3 }' "$work/time"
}

# The best wall and the best CPU time of N runs.
best_of() {
  local n=$1; shift
  local best_wall="" best_cpu="" wall cpu kb
  for _ in $(seq "$n"); do
    read -r wall cpu kb <<< "$(run_once "$@")"
    if [ -z "$best_wall" ] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then best_wall=$wall; fi
    if [ -z "$best_cpu" ] || awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { exit !(a < b) }'; then best_cpu=$cpu; fi
  done
  echo "$best_wall $best_cpu"
}

pandas_python=""
if [ $pandas -eq 1 ]; then
  for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c 'import pandas' 2>/dev/null; then pandas_python=$candidate; break; fi
  done
  [ -n "$pandas_python" ] || echo "pandas is not installed (apt-get install python3-pandas): its rows are skipped"
fi

input=$work/rows.csv
for kind in $inputs; do
  make_rows "$kind" "$rows" > "$input"
  echo "$rows $kind rows, $(du -h "$input" | cut -f1) of CSV; load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
  printf '%-10s %-16s %9s %9s %14s %14s %12s\n' "mode" "program" "wall s" "cpu s" "rows/s (wall)" "rows/s (cpu)" "python/this"
  for mode in $modes; do
    options=()
    [ "$mode" = default ] || options=("${mode%%=*}")
    [[ "$mode" == *=* ]] && options+=("${mode#*=}")
    peer_options=()
    case "$mode" in --raw|--json) peer_options=("$mode") ;; esac
    lines=()
    python_cpu=""
    if [ $python -eq 1 ]; then
      read -r wall cpu <<< "$(best_of "$python_runs" python3 bench/peer_calc.py "${peer_options[@]}")"
      python_cpu=$cpu
      lines+=("python csv|$wall|$cpu")
      if [ -n "$pandas_python" ]; then
        read -r wall cpu <<< "$(best_of "$python_runs" "$pandas_python" bench/peer_calc_pandas.py "${peer_options[@]}")"
        lines+=("python pandas|$wall|$cpu")
      fi
    fi
    run_pin=("${pin[@]}")
    [[ "$mode" == --jobs* ]] && run_pin=()
    read -r wall cpu <<< "$(best_of "$runs" "${run_pin[@]}" "$program" "${options[@]}")"
    lines+=("vantrel-calc|$wall|$cpu")
    if [ -n "$before" ]; then
      if [[ "$mode" == --jobs* ]] && ! "$before" --help | grep -q -- '--jobs'; then
        :
      else
        read -r wall cpu <<< "$(best_of "$runs" "${run_pin[@]}" "$before" "${options[@]}")"
        lines+=("before|$wall|$cpu")
      fi
    fi
    for line in "${lines[@]}"; do
      IFS='|' read -r name wall cpu <<< "$line"
      awk -v wall="$wall" -v cpu="$cpu" -v rows="$rows" -v mode="$mode" -v name="$name" -v py="$python_cpu" \
        'BEGIN { ratio = py == "" ? "" : sprintf("%.1f", py / cpu);
                 printf "%-10s %-16s %9.3f %9.3f %14.0f %14.0f %12s\n", mode, name, wall, cpu, rows / wall, rows / cpu, ratio }'
    done
  done
done

# Memory: the input is read as a stream, so the peak stays where it is.
make_rows "$kind" 1000 > "$work/small.csv"
peak() { /usr/bin/env time -f '%M' -o "$work/time" "$1" "$2" > /dev/null; cat "$work/time"; }
echo "peak resident size (KB), $kind rows: 1,000 rows $(peak "$program" "$work/small.csv"); $rows rows $(peak "$program" "$input")"
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
