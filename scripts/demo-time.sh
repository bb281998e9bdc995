#!/usr/bin/env bash
# Times `k58627 demo` of one or more builds, their runs taken in turn (A, B,
# A, B, ...) so that the machine's changing load weighs on all alike: for each
# player, its wall times and its processor times (perf stat's task-clock) in
# milliseconds, sorted, and their medians; then the load average.
#
#   scripts/demo-time.sh build/default/player/k58627 /other/tree/build/default/player/k58627
#   RUNS=15 scripts/demo-time.sh build/default/player/k58627
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PLAYER [PLAYER...]" >&2; exit 2; }
runs=${RUNS:-9}
samples=$(mktemp)
trap 'rm -f "$samples"' EXIT
for _ in $(seq "$runs"); do
  for player in "$@"; do
    report=$(LC_ALL=C perf stat -e task-clock "$player" demo 2>&1 >/dev/null) || {
      echo "$player demo failed" >&2
      exit 1
    }
    cpu=$(echo "$report" | awk '/task-clock/ {gsub(",", "", $1); print $1}')
    wall=$(echo "$report" | awk '/seconds time elapsed/ {print $1 * 1000}')
    echo "$player $wall $cpu" >>"$samples"
  done
done
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
for player in "$@"; do
  echo "$player"
  walls=$(awk -v p="$player" '$1 == p {printf "%.1f\n", $2}' "$samples")
  cpus=$(awk -v p="$player" '$1 == p {printf "%.1f\n", $3}' "$samples")
  echo "  wall ms: $(echo "$walls" | sort -n | tr '\n' ' ')(median $(echo "$walls" | median))"
  echo "  cpu ms:  $(echo "$cpus" | sort -n | tr '\n' ' ')(median $(echo "$cpus" | median))"
done
uptime
