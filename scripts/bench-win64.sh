#!/usr/bin/env bash
# The 64-bit build's calls by name beside the 32-bit build's, under Wine: the
# component benchmark of each build (k58627_component_bench.exe, the win32 and
# win64 presets built) run in turn, round after round (32, 64, 32, 64, ...),
# so that the machine's changing load weighs on both alike. Prints each
# round's medians in nanoseconds and the 64-bit over 32-bit ratio, then the
# medians of the rounds' figures.
#
#   bash scripts/bench-win64.sh            # 5 rounds
#   ROUNDS=9 bash scripts/bench-win64.sh
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-5}
filter='CallByName/IDispatch/'
for build in build/win32 build/win64; do
  [ -f "$build/bench/win32/k58627_component_bench.exe" ] ||
    { echo "$0: $build has no k58627_component_bench.exe (build its preset first)" >&2; exit 2; }
done
samples=$(mktemp)
trap 'rm -f "$samples"; for b in build/win32 build/win64; do scripts/wine-prefix.sh "$b/wine" --stop; done' EXIT

# One run of a build's benchmark: "build name median-ns" lines.
run() {
  local build=$1 wine
  wine=$(sed -n 's/^K58627_WINE_LOADER:[A-Z]*=//p' "$build/CMakeCache.txt")
  scripts/wine-prefix.sh "$build/wine" -- "${wine:-wine}" "$build/bench/win32/k58627_component_bench.exe" \
    --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null </dev/null | tr -d '\r' |
    awk -F, -v b="$build" '$1 ~ /_median"?$/ { n = $1; gsub(/"|_median|CallByName\/IDispatch\//, "", n); print b, n, $4 }'
}

for round in $(seq "$rounds"); do
  run build/win32 >>"$samples"
  run build/win64 >>"$samples"
  echo "round $round:"
  tail -n 4 "$samples" | awk '{ v[$1 " " $2] = $3; names[$2] = 1 }
    END { for (n in names) printf "  %-24s 32-bit %7.1f ns  64-bit %7.1f ns  ratio %.2f\n", n,
          v["build/win32 " n], v["build/win64 " n], v["build/win64 " n] / v["build/win32 " n] }'
done
echo "medians of $rounds rounds:"
awk '{ print $2, $1, $3 }' "$samples" | sort -k1,1 -k2,2 -k3,3n | awk '
  { key = $1 " " $2; v[key, ++c[key]] = $3; names[$1] = 1 }
  END {
    for (n in names) {
      for (b = 0; b < 2; b++) {
        k = n " " (b ? "build/win64" : "build/win32"); m = c[k]
        med[b] = (m % 2) ? v[k, (m + 1) / 2] : (v[k, m / 2] + v[k, m / 2 + 1]) / 2
      }
      printf "  %-24s 32-bit %7.1f ns  64-bit %7.1f ns  ratio %.2f\n", n, med[0], med[1], med[1] / med[0]
    }
  }'
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
