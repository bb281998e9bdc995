#!/usr/bin/env bash
# Runs a program of the Windows build (the win32 preset) under Wine:
#
#   bash scripts/wine.sh k58627.exe demo --json
#
# The Wine prefix is the build's (build/win32/wine, made on first use by
# scripts/wine-prefix.sh, its wineserver started detached); K58627.dll and the
# stand-in server (k58627-standin.exe) are registered in it (the DLL on every
# run, the server for the program's run only, since the component's checks
# need no word processor registered). The program's output
# comes without carriage returns, and
# the exit status is the program's. K58627_WIN32_BUILD names another build
# folder (build/win64: the 64-bit build, in its 64-bit prefix, with Wine's
# 64-bit loader, as the build's cache names them).
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGS...]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
build=${K58627_WIN32_BUILD:-$root/build/win32}
prefix=$build/wine
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt" 2>/dev/null; }
export K58627_WINE_ARCH=${K58627_WINE_ARCH:-$(cached K58627_WINE_ARCH)}
wine=$(cached K58627_WINE_LOADER)
wine=${wine:-wine}
program=$1
shift

# The program by its name anywhere in the build (not inside the prefix), or a path.
if [ -f "$program" ]; then
  exe=$program
else
  exe=$(find "$build" -path "$prefix" -prune -o -type f -name "$program" -print | head -n 1)
fi
[ -n "$exe" ] || { echo "$0: no $program in $build (build the win32 preset first)" >&2; exit 2; }
dll=$build/win32/component/K58627.dll
server=$build/win32/standin/k58627-standin.exe
for built in "$dll" "$server"; do
  [ -f "$built" ] || { echo "$0: $built is missing (build the win32 preset first)" >&2; exit 2; }
done

in_prefix() { "$root/scripts/wine-prefix.sh" "$prefix" -- "$@"; }
quiet() { "$@" </dev/null >/dev/null 2>&1; }

# The DLL is registered on every run: the component's own checks unregister it.
# Wine maps the Unix root as drive Z:.
dll_path=$(realpath "$dll")
quiet in_prefix "$wine" regsvr32 /s "Z:${dll_path//\//\\}" ||
  { echo "$0: regsvr32 could not register $dll" >&2; exit 2; }
# The server is registered for the program's run only: other checks of the
# prefix need no word processor registered. Its servers waiting for an
# instance leave with the registration.
quiet in_prefix "$wine" "$server" /regserver || { echo "$0: $server /regserver failed" >&2; exit 2; }
trap 'quiet in_prefix "$wine" "$server" /unregserver || true' EXIT
# A word processor's server waiting for its instance, as the server itself
# starts for the next one: Wine's COM waits a whole second for a server it
# starts. Unused, it leaves with the registration.
quiet in_prefix "$wine" "$server" word -Embedding &

set +e
in_prefix "$wine" "$exe" "$@" 2> >(tr -d '\r' >&2) | tr -d '\r'
status=${PIPESTATUS[0]}
exit "$status"
