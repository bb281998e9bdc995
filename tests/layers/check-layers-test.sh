#!/usr/bin/env bash
# scripts/check-layers.sh passes on the tree, and fails on a copy of it with a
# forbidden include planted, naming the arrow; and on a copy whose map lost a
# line the tree needs.
#   tests/layers/check-layers-test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
check=$source_dir/scripts/check-layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$check" "$source_dir"

# expect_failure NAME ARROW: check the copy in $work/NAME, which must fail naming ARROW.
expect_failure() {
  local output
  if output=$(bash "$check" "$work/$1" 2>&1); then
    echo "FAIL $1: check-layers.sh passed" >&2
    return 1
  fi
  if ! grep -qF -- "$2 is not on the layer map" <<<"$output"; then
    echo "FAIL $1: expected '$2' in:" >&2
    echo "$output" >&2
    return 1
  fi
  echo "ok $1"
}

copy() {
  mkdir "$work/$1"
  cp -r "$source_dir/README.md" "$source_dir/src" "$source_dir/standin" "$source_dir/player" "$source_dir/win32" \
    "$work/$1/"
}

copy model
echo '#include "standin/desktop/Desktop.h"' >>"$work/model/standin/word/model/document/Document.h"
expect_failure model "standin/word/model -> standin/desktop"

copy desktop
echo '#include "win32/platform/Win32Platform.h"' >>"$work/desktop/standin/desktop/Desktop.cpp"
expect_failure desktop "standin/desktop -> win32/platform"

copy question
echo '#include "player/Session.h"' >>"$work/question/src/questions/Question.h"
expect_failure question "src/questions -> player"

copy exception
sed -i '/^src\/component\/abi\/ModuleReference.h -> /d' "$work/exception/README.md"
expect_failure exception "src/component/abi -> src/host"
