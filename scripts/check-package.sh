#!/usr/bin/env bash
# Checks the .debs of a build as Debian would: makes them with CPack in a
# temporary folder, then checks that the main package is under 10 MB, holds
# stripped binaries (their debug information in k58627-dbg, by debug link), the
# manual page and /usr/share/doc/k58627; that both install into a throwaway
# root (dpkg --root, never this machine's) and that purging them leaves
# nothing; and that lintian reports nothing beyond what docs/packaging.md lists
# and explains, and still reports all of that.
#   scripts/check-package.sh BUILD_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/debs" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
main=$(ls "$work"/debs/k58627_*.deb)
debug=$(ls "$work"/debs/k58627-dbg_*.deb)
size=$(stat -c %s "$main")
echo "k58627: $(basename "$main"), $size bytes; $(basename "$debug"), $(stat -c %s "$debug") bytes"
[ "$size" -lt $((10 * 1024 * 1024)) ] || fail "$(basename "$main") is $size bytes, not under 10 MB"

# The files: the manual page and the documentation; every ELF binary stripped,
# with a debug link to a file of k58627-dbg.
dpkg-deb -x "$main" "$work/main"
dpkg-deb -x "$debug" "$work/debug"
for file in usr/share/man/man1/k58627.1.gz usr/share/doc/k58627/copyright usr/share/doc/k58627/changelog.gz \
  usr/share/doc/k58627/README.md usr/share/doc/k58627/docs/packaging.md usr/share/doc/k58627-dbg/copyright; do
  [ -f "$work/main/$file" ] || [ -f "$work/debug/$file" ] || fail "$file is in neither package"
done
binaries=0
while IFS= read -r -d '' file; do
  head -c 4 "$file" | grep -q 'ELF' || continue
  binaries=$((binaries + 1))
  path=${file#"$work/main"}
  if readelf -S "$file" | grep -qE '\.debug_(info|line)'; then fail "$path is not stripped"; fi
  link=$(readelf -p .gnu_debuglink "$file" 2>/dev/null | awk '/\[ *0\]/ { print $3 }')
  [ "$link" = "$(basename "$path").debug" ] || fail "$path has no debug link to $(basename "$path").debug"
  [ -f "$work/debug/usr/lib/debug$(dirname "$path")/$link" ] || fail "k58627-dbg has no /usr/lib/debug$(dirname "$path")/$link"
done < <(find "$work/main" -type f -print0)
[ "$binaries" -eq 3 ] || fail "expected 3 binaries in $(basename "$main"), found $binaries"

# Installed and purged in a throwaway root, nothing is left of either.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The maintainer scripts (CPack's ldconfig calls) run outside the root, with
# ldconfig a stand-in that does nothing, so that nothing of this machine changes.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/ldconfig"
chmod +x "$work/bin/ldconfig"
in_root() {
  PATH="$work/bin:$PATH" dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless \
    --log=/dev/null "$@"
}
in_root -i "$main" "$debug" >/dev/null 2>"$work/dpkg.log" || { cat "$work/dpkg.log" >&2; fail "dpkg -i failed"; }
[ -x "$root/usr/bin/k58627" ] || fail "dpkg --root installed no /usr/bin/k58627"
in_root -P k58627-dbg k58627 >/dev/null 2>"$work/dpkg.log" || { cat "$work/dpkg.log" >&2; fail "dpkg -P failed"; }
left=$(cd "$root" && find . -mindepth 1 ! -path './var/lib/dpkg' ! -path './var/lib/dpkg/*' ! -path ./var/lib ! -path ./var)
[ -z "$left" ] || fail "dpkg -P left: $left"
in_root -l k58627 2>/dev/null | grep -q '^[ip]' && fail "dpkg still knows k58627 after the purge"

# lintian's findings against the list of docs/packaging.md ("- `tag` (package[s]): why").
lintian --display-info --pedantic "$main" "$debug" 2>/dev/null | awk '{ sub(/:$/, "", $2); print $3, $2 }' | sort -u >"$work/found"
# shellcheck disable=SC2016
sed -n 's/^- `\([a-z0-9-]*\)` (\([a-z0-9, -]*\)):.*/\1 \2/p' "$source_dir/docs/packaging.md" |
  awk '{ n = split($0, f, /[ ,]+/); for (i = 2; i <= n; i++) if (f[i] != "") print f[1], f[i] }' | sort -u >"$work/listed"
unexplained=$(comm -23 "$work/found" "$work/listed")
stale=$(comm -13 "$work/found" "$work/listed")
[ -z "$unexplained" ] || fail "lintian reports what docs/packaging.md does not explain: $unexplained"
[ -z "$stale" ] || fail "docs/packaging.md lists what lintian no longer reports: $stale"
echo "k58627: lintian reports only what docs/packaging.md explains ($(wc -l <"$work/found") tag(s))"
