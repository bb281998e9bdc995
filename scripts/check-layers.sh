#!/usr/bin/env bash
# Fails when two folders of the sources include each other: every arrow
# between folders must run one way (the layer map at the top of the README's
# layout). An include is resolved as the build resolves it: from src/, from
# the project's root, or beside the including file.
set -euo pipefail
cd "$(dirname "$0")/.."

roots=$(for dir in src standin player win32; do if [[ -d $dir ]]; then echo "$dir"; fi; done)
# shellcheck disable=SC2086
{
  find $roots -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's/^/file /'
  grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' $roots |
    sed -E 's/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/include \1 \2/'
} | awk '
  function dir(path) { sub(/\/[^\/]*$/, "", path); return path }
  function normal(path,   n, parts, out, i, k) {
    n = split(path, parts, "/"); k = 0
    for (i = 1; i <= n; i++) {
      if (parts[i] == "." || parts[i] == "") continue
      if (parts[i] == ".." && k > 0) { k--; continue }
      out[++k] = parts[i]
    }
    path = out[1]; for (i = 2; i <= k; i++) path = path "/" out[i]
    return path
  }
  $1 == "file" { exists[$2] = 1; next }
  $1 == "include" {
    from = dir($2); split("src/" $3 " " $3 " " from "/" $3, candidates, " ")
    for (i = 1; i <= 3; i++) {
      c = normal(candidates[i])
      if (c in exists) { to = dir(c); if (to != from) arrow[from " " to] = 1; break }
    }
  }
  END {
    status = 0
    for (a in arrow) {
      split(a, ends, " ")
      if ((ends[2] " " ends[1]) in arrow && ends[1] < ends[2]) {
        print "check-layers: " ends[1] " and " ends[2] " include each other" > "/dev/stderr"
        status = 1
      }
    }
    exit status
  }'
