#!/usr/bin/env bash
# Runs the full fault sweeps: every automation call of every exercise's host
# session fails once, in a run of its own, and so does every file operation of
# each exercise's cycle (CI fails only a fixed sample of each).
#
#   scripts/fault-sweep.sh            # default build
#   PRESET=asan scripts/fault-sweep.sh
#   K58627_FAULT_SWEEP=3 scripts/fault-sweep.sh   # every third call only
#   K58627_FILE_FAULT_SWEEP=3 scripts/fault-sweep.sh   # every third file operation only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${PRESET:-default}
cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target tests_faultsweep
export K58627_FAULT_SWEEP=${K58627_FAULT_SWEEP:-full}
export K58627_FILE_FAULT_SWEEP=${K58627_FILE_FAULT_SWEEP:-full}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
ctest --preset "$preset" -R '^Exercises/(File)?FaultSweep\.' --output-on-failure -V >"$log" 2>&1 || status=$?
grep -E '\[ sweep    \]|Failure|failing ' "$log" | sed 's/^[0-9]*: //' || true
awk '/\[ sweep    \].* runs with one failing/ {
       for (i = 1; i <= NF; i++) { if ($i == "runs") r += $(i-1); if ($i == "faults") s += $(i-1) }
     }
     END { printf "fault sweep: %d runs, %d faults handled\n", r, s }' "$log"
exit $status
