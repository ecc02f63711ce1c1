#!/usr/bin/env bash
# Throughput of vantrel-calc on 1,000,000 valid rows, on one core.
#   bench/cli_throughput.sh [PROGRAM] [ROWS]
# PROGRAM defaults to the release build (cmake --preset release && cmake
# --build --preset release). The input cycles through the worked examples,
# so every row computes; each mode runs three times and the best counts.
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/release/cli/vantrel-calc}
rows=${2:-1000000}
if [ ! -x "$program" ]; then
  echo "No program at $program; build it first:" >&2
  echo "  cmake --preset release && cmake --build --preset release --target vantrel-calc" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/rows.csv

awk -v rows="$rows" 'BEGIN {
  print "spacing_ab,spacing_bc,spacing_ac,conductor,size,frequency,connection,ct_primary,volt_primary,volt_secondary,line_length"
  n = split("18,18,18,copper,1000 MCM,60,single-phase,200,7200,120,0.100|" \
            "36,36,36,copper,4/0 AWG,60,wye,600,7620,120,3|" \
            "60,60,60,acsr,1272.0 MCM,60,delta-lag,400,13200,120,5|" \
            "18,18,18,copper,8 AWG,60,delta-lead,300,7200,120,0.5|" \
            "18,18,18,copper,1000 MCM,50,single-phase,200,7200,120,2|" \
            "30,30,30,copper,2 AWG,60,wye,1000,7200,120,8|" \
            "60,60,60,acsr,1272.0 MCM,60,delta-lag,600,7200,120,10|" \
            "18,18,36,copper,500 MCM,60,wye,400,7620,120,4|" \
            "42,42,84,acsr,795.0 MCM,60,single-phase,200,7200,120,1.5|" \
            "18,24,24,copper,1000 MCM,60,wye,600,7200,120,2", row, "|")
  for (i = 0; i < rows; i++) print row[i % n + 1]
}' > "$input"

# One core, as the goal is stated; taskset is optional.
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c 0); fi

# Prints "wall_seconds cpu_seconds" of the best of three runs. CPU time
# (user + system) is the figure to trust on a busy machine; wall time
# includes waiting for the core.
measure() {
  local best_wall="" best_cpu=""
  for _ in 1 2 3; do
    local start end status cpu
    start=$(date +%s%N)
    set +e
    cpu=$( { TIMEFORMAT='%U %S'; time "${pin[@]}" "$program" "$@" < "$input" > /dev/null 2>"$work/err"; } 2>&1 )
    status=$?
    set -e
    end=$(date +%s%N)
    if [ "$status" -ne 0 ]; then
      echo "vantrel-calc $* ended with status $status:" >&2
      cat "$work/err" >&2
      exit 1
    fi
    local wall cpu_total
    wall=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
    cpu_total=$(echo "$cpu" | awk '{ printf "%.3f", $1 + $2 }')
    if [ -z "$best_wall" ] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then best_wall=$wall; fi
    if [ -z "$best_cpu" ] || awk -v a="$cpu_total" -v b="$best_cpu" 'BEGIN { exit !(a < b) }'; then best_cpu=$cpu_total; fi
  done
  echo "$best_wall $best_cpu"
}

echo "$rows rows, $(du -h "$input" | cut -f1) of CSV"
printf '%-12s %10s %10s %16s %16s\n' "mode" "wall s" "cpu s" "rows/s (wall)" "rows/s (cpu)"
for mode in "" "--raw" "--json"; do
  read -r wall cpu <<< "$(measure $mode)"
  awk -v wall="$wall" -v cpu="$cpu" -v rows="$rows" -v mode="${mode:-(default)}" \
    'BEGIN { printf "%-12s %10.3f %10.3f %16.0f %16.0f\n", mode, wall, cpu, rows / wall, rows / cpu }'
done
