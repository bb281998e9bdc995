#!/usr/bin/env bash
# Fails on any include between folders that the layer map does not allow. The
# map is the first block of the README's Layout section: one arrow
# "FROM -> TO" per line, "#" starting a comment; FROM is a folder (its layer
# takes in the folders under it that have no line of their own) or one file
# (an exception for that file alone); TO is a folder, or "X/..." for X and
# every folder under it. An include is resolved as the build resolves it: from
# src/, from the project's root, or beside the including file.
# With --build, also checks that build's include paths: each source compiles
# with the include views (cmake/Layers.cmake) of no folder its line does not
# allow.
#   scripts/check-layers.sh [--build BUILD_DIR] [ROOT]   (ROOT: the tree to check, by default this one)
set -euo pipefail
build=""
if [[ ${1:-} == --build ]]; then
  build=$(cd "$2" && pwd)
  shift 2
fi
cd "${1:-$(dirname "$0")/..}"

roots=$(for dir in src standin player win32; do if [[ -d $dir ]]; then echo "$dir"; fi; done)
# shellcheck disable=SC2086
{
  awk '/^## Layout/ { inside = 1; next }
       inside && /^```/ { if (block) exit; block = 1; next }
       block { sub(/#.*/, ""); if (NF) print "map", $0 }' README.md
  find $roots -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's/^/file /'
  grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' $roots |
    sed -E 's/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/include \1 \2/'
  if [[ -n $build ]]; then
    # What each view links to, and the views each source of the tree compiles with.
    for view in "$build"/include-views/*/; do
      find "$view" -type l | while IFS= read -r link; do
        echo "view $(basename "$view") $(realpath --relative-to=. "$link")"
      done
    done
    awk -v root="$PWD/" '
      /"command":/ { command = $0 }
      /"file":/ {
        file = $0; sub(/.*"file": *"/, "", file); sub(/".*/, "", file)
        if (index(file, root) != 1) next
        file = substr(file, length(root) + 1)
        n = split(command, words, " ")
        for (i = 1; i <= n; i++)
          if (words[i] ~ /^-I.*\/include-views\//) { v = words[i]; sub(/.*\/include-views\//, "", v); print "uses", file, v }
      }' "$build/compile_commands.json"
  fi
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
  function under(path, folder) { return path == folder || index(path, folder "/") == 1 }
  # The layer a folder belongs to: the longest folder of the map that holds it.
  function layer(folder,   l, best) {
    best = ""
    for (l in layers) if (under(folder, l) && length(l) > length(best)) best = l
    return best
  }
  function allows(from, to,   t) {
    for (t in targets) {
      split(t, ends, SUBSEP)
      if (ends[1] != from) continue
      if (ends[2] ~ /\/\.\.\.$/ ? under(to, substr(ends[2], 1, length(ends[2]) - 4)) : to == ends[2]) return 1
    }
    return 0
  }
  $1 == "map" {
    from = $2; sub(/\/\.\.\.$/, "", from)
    if (from ~ /\.(h|cpp)$/) exception[from] = 1; else layers[from] = 1
    if ($3 == "->") { targets[from, $4] = 1; to = $4; sub(/\/\.\.\.$/, "", to); arrows[from, to] = 1 }
    next
  }
  $1 == "file" { exists[$2] = 1; next }
  $1 == "view" { folder = $3; if (!(folder in exists)) folder = folder "/x"; views[$2] = views[$2] " " dir(folder); next }
  $1 == "uses" {
    from = layer(dir($2))
    if (from == "") next
    n = split(views[$3], folders, " ")
    for (i = 1; i <= n; i++) {
      to = layer(folders[i])
      if (to != from && to != "" && !allows(from, to) && !((from, to) in seen)) {
        seen[from, to] = 1
        print "check-layers: " from " -> " to " is not on the layer map (" $2 " compiles with " $3 "\x27s view)" > "/dev/stderr"
        failed = 1
      }
    }
    next
  }
  $1 == "include" {
    file = $2; from = layer(dir(file))
    if (from == "") { unmapped[dir(file)] = 1; next }
    split("src/" $3 " " $3 " " dir(file) "/" $3, candidates, " ")
    for (i = 1; i <= 3; i++) {
      c = normal(candidates[i])
      if (!(c in exists)) continue
      to = layer(dir(c))
      if (to != from && to != "" && !allows(from, to) && !(file in exception && allows(file, to)))
        if (!((from, to) in wrong)) wrong[from, to] = file " includes \"" $3 "\""
      break
    }
  }
  END {
    status = failed
    for (f in unmapped) { print "check-layers: " f " is on no line of the layer map" > "/dev/stderr"; status = 1 }
    for (a in wrong) {
      split(a, ends, SUBSEP)
      print "check-layers: " ends[1] " -> " ends[2] " is not on the layer map (" wrong[a] ")" > "/dev/stderr"
      status = 1
    }
    for (a in arrows) {
      split(a, ends, SUBSEP)
      if ((ends[2], ends[1]) in arrows && ends[1] < ends[2]) {
        print "check-layers: the map has " ends[1] " and " ends[2] " both ways" > "/dev/stderr"
        status = 1
      }
    }
    exit status
  }'
