#!/usr/bin/env bash
# Runs each libFuzzer target for a bounded time, all at once, and reports
# whether any of them found a crash, a hang or a sanitizer report.
#
#   scripts/fuzz.sh                      # 60 seconds per target
#   FUZZ_SECONDS=600 scripts/fuzz.sh     # ten minutes per target
#   FUZZ_TARGETS="document_reader" scripts/fuzz.sh
#   FUZZ_SAVE=1 scripts/fuzz.sh          # then keep the inputs that add coverage
#                                        # in tests/fuzz/corpus/<target>/
#   FUZZ_MAX_LEN=65536 scripts/fuzz.sh   # inputs up to 64 KiB (default 256 KiB, enough
#                                        # to nest far past every reader's depth limit)
#
# Builds with clang in build/fuzz. Seeds: the saved corpus, the course files
# (course/), the example sessions (examples/) and the hand-made inputs of
# tests/fuzz/seeds/<target>/ (deep nesting, long numbers and lines), and the
# hostile documents made here (an embedded object nested 50,000 deep, a number of
# 100,000 digits, control bytes, 10,000 HYPERLINK fields; the last as a package
# too when the default build's player is there to convert it); the OOXML
# reader's saved corpus holds the round-trip packages (every course document
# and a rich one) and their main parts. Findings are written to
# build/fuzz/findings/<target>/, each run's log to build/fuzz/logs/<target>.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build/fuzz}
seconds=${FUZZ_SECONDS:-60}
max_len=${FUZZ_MAX_LEN:-262144}
read -r -a targets <<<"${FUZZ_TARGETS:-document_reader ooxml_reader workbook_reader session_script}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DK58627_FUZZERS=ON -DK58627_SANITIZE=ON -DK58627_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

# n copies of a text, without a newline.
repeat() { head -c "$2" /dev/zero | tr '\0' 'x' | sed "s/x/$1/g"; }

# Hostile documents, written into a folder; the last holds `fields` HYPERLINK
# fields (default 2,500: about 200 KB, within the fuzzers' input size).
hostile_documents() {
  local into=$1 fields=${2:-2500} head='{"format":"k58627-document","version":1,'
  { printf '%s"text":"x\\uFFFC\\r","fields":[{"code":" EMBED Excel.Sheet.8 ","start":1,"end":2,"object":' "$head"
    repeat '[' 50000; printf '1'; repeat ']' 50000; printf '}]}'; } >"$into/deep-object.doc"
  { printf '{"format":"k58627-document","version":'; repeat 9 100000; printf '}'; } >"$into/long-number.doc"
  printf '%s"text":"a\033[2J\001\r"}' "$head" >"$into/control-bytes.doc"
  { printf '%s"text":"' "$head"; repeat 'lien\\r' "$fields"; printf '","fields":['
    for ((i = 0; i < fields; i++)); do
      ((i > 0)) && printf ','
      printf '{"code":" HYPERLINK \\"http://exemple.fr/%d\\" ","start":%d,"end":%d}' "$i" $((i * 5)) $((i * 5 + 4))
    done
    printf ']}'; } >"$into/many-hyperlinks.doc"
}

# The seed files of a target, copied into one folder (libFuzzer reads folders).
seed() {
  local target=$1 into=$2
  mkdir -p "$into"
  shopt -s nullglob
  case $target in
    document_reader)
      cp "$root"/course/*.doc "$root"/course/*.dot "$root"/course/*.mht "$into"/ 2>/dev/null || true
      hostile_documents "$into" ;;
    ooxml_reader)
      local player=$root/build/default/player/k58627 made
      if [ -x "$player" ]; then
        made=$(mktemp -d)
        hostile_documents "$made" 10000
        "$player" convert "$made/many-hyperlinks.doc" "$into/many-hyperlinks.docx" >/dev/null 2>&1 || true
        rm -rf "$made"
      fi ;;
    workbook_reader) cp "$root"/course/*.xls "$into"/ 2>/dev/null || true ;;
    session_script) cp "$root"/examples/* "$root"/tests/fuzz/seeds/session_script/* "$into"/ 2>/dev/null || true ;;
  esac
  shopt -u nullglob
}

pids=()
for target in "${targets[@]}"; do
  work=$build/corpus/$target findings=$build/findings/$target
  rm -rf "$build/seeds/$target"
  seed "$target" "$build/seeds/$target"
  mkdir -p "$work" "$findings" "$build/logs"
  dict=()
  [ -f "$root/tests/fuzz/$target.dict" ] && dict=(-dict="$root/tests/fuzz/$target.dict")
  echo "fuzzing $target for ${seconds}s"
  "$build/tests/fuzz/fuzz_$target" "$work" "$root/tests/fuzz/corpus/$target" "$build/seeds/$target" \
    "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$findings/" >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || echo "?")
    echo "$target: clean, $runs inputs run"
  else
    echo "$target: FOUND A FAULT, see $build/logs/$target.log and $build/findings/$target/"
    status=1
  fi
done

if [ "${FUZZ_SAVE:-0}" = 1 ]; then
  for target in "${targets[@]}"; do
    "$build/tests/fuzz/fuzz_$target" -merge=1 "$root/tests/fuzz/corpus/$target" "$build/corpus/$target" \
      >>"$build/logs/$target.log" 2>&1
    echo "$target: saved corpus now $(ls "$root/tests/fuzz/corpus/$target" | wc -l) inputs"
  done
fi
exit $status
