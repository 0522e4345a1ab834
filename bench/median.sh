#!/usr/bin/env bash
# Runs one of the benchmark scripts that print "name value" lines several times and prints, for
# every name, the median of its values and the values themselves in the order of the runs. A run
# that fails (a click that a loaded machine lost, say) is said on standard error and made again,
# three times in all at most.
#
#   bench/median.sh RUNS bench/idle.sh [ITS OPTIONS]
set -euo pipefail
runs=${1:?runs}
shift
[ -x "$1" ] || { echo "median: $1 is not a benchmark script" >&2; exit 2; }
all=$(mktemp)
trap 'rm -f "$all"' EXIT
run=1 failed=0
while [ "$run" -le "$runs" ]; do
  if out=$("$@"); then
    awk -v run="$run" 'NF == 2 && $2 ~ /^-?[0-9.]+$/ {print run, $1, $2}' <<<"$out" >>"$all"
    run=$((run + 1))
  else
    failed=$((failed + 1))
    echo "median: run $run of $1 failed; made again" >&2
    [ "$failed" -lt 3 ] || { echo "median: $1 failed three times" >&2; exit 1; }
  fi
done
awk '{values[$2] = values[$2] " " $3; order[$2] = order[$2] ? order[$2] : NR} END {
  for (name in values) {
    n = split(substr(values[name], 2), v, " ")
    for (i = 1; i <= n; ++i) sorted[i] = v[i] + 0
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) {t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t}
    median = n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
    printf "%d %s %g (%s)\n", order[name], name, median, substr(values[name], 2)
  }
}' "$all" | sort -n | cut -d' ' -f2-
