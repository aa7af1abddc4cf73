#!/usr/bin/env bash
# One save with 1,000 registered JARs on the real registry under Wine, after the list was changed
# behind the window's back: the window's own SaveSettings against a bare loop that does the same
# in-place work on JarList with the registry functions alone (bench/save_timer.cpp). Prints both
# medians and the ratio.
#
#   bench/save.sh [rounds]        (default 30)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
cd "$ROOT"
trap cleanup EXIT
rounds=${1:-30}

build_windows >/dev/null
use_bench_prefix
ensure_prefix
mapfile -t figures < <(run_wine "$BUILD_WINDOWS/save_timer.exe" "$rounds" | tr -d '\r')
echo "one save of 1,000 JARs, $rounds rounds, medians:"
echo "  SaveSettings      ${figures[0]} ms"
echo "  bare loop         ${figures[1]} ms"
awk -v a="${figures[0]}" -v b="${figures[1]}" -v r="${figures[2]}" 'BEGIN {
  printf "  ratio of medians  %.3f; median of per-round ratios %.3f (goal <= 1.30)\n", a / b, r }'
