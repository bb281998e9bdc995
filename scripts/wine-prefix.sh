#!/usr/bin/env bash
# Makes or reuses a Wine prefix in a folder of the build, with no
# display (the null graphics driver), no Mono or Gecko installers and no
# debug output, and starts its wineserver detached, so that no Wine process
# holds the caller's output open (a CI step would otherwise never end).
#
#   scripts/wine-prefix.sh DIR                 # make or reuse the prefix DIR, start its wineserver
#   scripts/wine-prefix.sh DIR -- CMD ARGS...  # the same, then run CMD in it (e.g. wine prog.exe)
#   scripts/wine-prefix.sh DIR --stop          # end the prefix's wineserver and its processes
#
# The wineserver stays up for WINE_LINGER seconds (default 120) after its last
# client, so that a run of many short programs pays its start once.
# K58627_WINE_ARCH is the kind of prefix a new one is made as: win32 (the
# default) or win64 (64-bit programs, and 32-bit ones under syswow64). A
# prefix made already keeps its kind.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 DIR [-- CMD ARGS... | --stop]" >&2; exit 2; }
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
shift
made=""
[ -f "$prefix/system.reg" ] && made=$(sed -n 's/^#arch=//p' "$prefix/system.reg")
arch=${K58627_WINE_ARCH:-${made:-win32}}
case "$arch" in
  win32 | win64) ;;
  *) echo "$0: K58627_WINE_ARCH must be win32 or win64, not $arch" >&2; exit 2 ;;
esac
if [ -n "$made" ] && [ "$made" != "$arch" ]; then
  echo "$0: $prefix is a $made prefix, not $arch (remove it to make it anew)" >&2
  exit 2
fi
export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ "${1:-}" = "--stop" ]; then
  [ -f "$prefix/.k58627-ready" ] && wineserver -k 2>/dev/null || true
  exit 0
fi

# Wine's processes outlive the call: they get no output to hold, nor the lock below.
quiet() { "$@" </dev/null >/dev/null 2>&1 9>&-; }

make_prefix() {
  quiet wineboot -i
  quiet wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
  # A program that crashes ends at once, its backtrace on the console, instead
  # of waiting in the debugger's dialog (a test would hang until its timeout).
  quiet wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
  quiet wineserver -w || true  # the registry is written when the server ends
  touch "$prefix/.k58627-ready"
}

(
  # Several callers at once (parallel tests) make the prefix once.
  flock 9
  [ -f "$prefix/.k58627-ready" ] || make_prefix
  # Starts the server unless one runs already (it then exits with 2), and
  # the desktop's helpers after it, detached too.
  status=0
  quiet wineserver -p"${WINE_LINGER:-120}" || status=$?
  [ "$status" -eq 2 ] || quiet wine cmd /c exit
) 9>"$prefix.lock"

if [ "${1:-}" = "--" ]; then
  shift
  exec "$@"
fi
