#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) and runs them.
#
#   scripts/fuzz.sh [target|all] [seconds per target]     (default: all, 10)
#
# Each target starts from its checked-in seed corpus (tests/fuzz/corpus/<target>); what it
# learns goes to build/fuzz/corpus/<target>, and a failing input is written to
# build/fuzz/findings/. Exit status 1 when a target failed.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ROOT"
which=${1:-all}
seconds=${2:-10}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
mapfile -t targets < <(cd build/fuzz && ls fuzz_* | grep -v '\.' )
[ "$which" = all ] || targets=("$which")
mkdir -p build/fuzz/findings
status=0
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  outcome=ok
  result=$(build/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
           -artifact_prefix=build/fuzz/findings/"$target"- "$corpus" tests/fuzz/corpus/"$target" 2>&1) || {
    status=1
    outcome=FAILED
    echo "$result" | tail -30
  }
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' <<<"$result")
  printf '%-22s %8s s  %10s runs  %s\n' "$target" "$seconds" "${runs:-?}" "$outcome"
done
exit $status
