#!/usr/bin/env bash
# CI: the Windows build. Cross-builds the win32 preset (K58627.dll and the
# test suites that need no stand-in) and runs the suites under Wine, in a
# prefix of the build folder; ends the prefix's wineserver whatever happens.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=build/win32/wine
trap 'scripts/wine-prefix.sh "$prefix" --stop' EXIT
cmake --preset win32
cmake --build --preset win32
ctest --preset win32
