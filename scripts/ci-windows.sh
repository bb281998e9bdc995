#!/usr/bin/env bash
# CI: the Windows build. Cross-builds a Windows preset (K58627.dll and the
# test suites that need no stand-in) and runs the suites under Wine, in a
# prefix of the build folder; ends the prefix's wineserver whatever happens.
#
#   bash scripts/ci-windows.sh          # the win32 preset, under 32-bit Wine
#   bash scripts/ci-windows.sh win64    # the win64 preset, under 64-bit Wine
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-win32}
case "$preset" in
  win32 | win64) ;;
  *) echo "usage: $0 [win32|win64]" >&2; exit 2 ;;
esac
prefix=build/$preset/wine
trap 'scripts/wine-prefix.sh "$prefix" --stop' EXIT
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
