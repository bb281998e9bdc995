#!/usr/bin/env bash
# CI: the whole chapter on Windows, under Wine. Builds the win32 preset (the
# component, the stand-in server, k58627.exe), then through scripts/wine.sh:
# the demo grades all 48 verdicts as expected and every example session passes,
# as on Linux. Prints the time of the demo on Linux and under Wine. Ends the
# prefix's wineserver whatever happens, so that the step ends.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/win32
trap 'scripts/wine-prefix.sh "$build/wine" --stop' EXIT

cmake --preset win32 >/dev/null
cmake --build --preset win32

seconds() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

start=$(seconds)
timeout 600 bash scripts/wine.sh k58627.exe demo --json >"$build/demo-wine.json"
wine_time=$(elapsed "$start" "$(seconds)")
expected=$(grep -c '"asExpected":true' "$build/demo-wine.json" || true)
if [ "$expected" -ne 48 ]; then
  echo "ci-wine-chapter: the demo under Wine gave $expected of 48 verdicts as expected" >&2
  grep -v '"asExpected":true' "$build/demo-wine.json" >&2 || true
  exit 1
fi

# Wine maps this tree under drive Z: and starts in the same folder: relative paths work.
timeout 600 bash scripts/wine.sh k58627.exe run examples/*.session

linux="no Linux build to compare with"
if [ -x build/default/player/k58627 ]; then
  start=$(seconds)
  build/default/player/k58627 demo --json >/dev/null
  linux_time=$(elapsed "$start" "$(seconds)")
  ratio=$(awk -v w="$wine_time" -v l="$linux_time" 'BEGIN { if (l > 0) printf "%.0f", w / l; else print "n/a" }')
  linux="Linux: ${linux_time} s, ratio ${ratio}"
fi
echo "ci-wine-chapter: demo 48/48 under Wine in ${wine_time} s (${linux}); every example session passed"
