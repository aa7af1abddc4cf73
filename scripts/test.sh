#!/usr/bin/env bash
# Runs every test: the native unit tests (ASan, UBSan), clang-tidy, a short run of each fuzz
# target, then, under Wine, the contract tests on the real registry, the window binding's own
# tests, and the end-to-end tests of the real program, of the window binding and of the real
# settings window; last the package as a user gets it. Installs what is missing first. CI runs
# this through .ci/run.
#
# The Wine tests run in two lanes side by side, each with a prefix (its own registry, C: drive
# and wineserver) and an X server of its own: they spend most of their time waiting for windows
# and processes, not computing, so two lanes take little more than half the time of one. The
# second lane's output is shown when it has ended.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ROOT"
trap cleanup EXIT

ensure_packages
build_native
log "Native tests"
ctest --preset native
log "clang-tidy"
scripts/tidy.sh

log "Fuzz targets, a short run from their seed corpora"
scripts/fuzz.sh all 5

build_windows
ensure_prefix
ensure_display

# The second lane's prefix: a copy of the first, made while no wineserver runs in it.
SECOND_PREFIX=$ROOT/build/wineprefix-2
wineserver -w
rm -rf "$SECOND_PREFIX"
cp -a "$WINEPREFIX" "$SECOND_PREFIX"

first_lane() {
  log "Contract tests on the real registry (code page 932)"
  run_wine "$BUILD_WINDOWS/marbloom_wine_tests.exe"
  log "The launch path maps no GUI library"
  bash "$ROOT/tests/wine/launch_path_test.sh"
  log "No DLL planted beside Marbloom.exe runs in it"
  bash "$ROOT/tests/wine/planted_dll_test.sh"
  log "End-to-end tests of Marbloom.exe"
  run_wine "$BUILD_WINDOWS/marbloom_e2e_tests.exe"
  log "The window binding driven from outside (code page 932)"
  run_wine "$BUILD_WINDOWS/marbloom_binding_e2e_tests.exe"
  log "The settings window driven from outside, then the shell (code page 932)"
  run_wine "$BUILD_WINDOWS/marbloom_window_e2e_tests.exe"
}

second_lane() {
  log "The window binding driven from outside (code page 1252)"
  LC_ALL=en_US.UTF-8 wine "$BUILD_WINDOWS/marbloom_binding_e2e_tests.exe"
  log "Concurrent launches while the window saves 1,000 JARs, and saves killed half way"
  run_wine "$BUILD_WINDOWS/marbloom_concurrency_tests.exe"
  log "The settings window driven from outside, then the shell (code page 1252)"
  LC_ALL=en_US.UTF-8 wine "$BUILD_WINDOWS/marbloom_window_e2e_tests.exe"
  log "The package, made twice alike and unpacked into a double-byte folder (code page 932)"
  bash "$ROOT/tests/wine/package_test.sh"
}

second_log=$ROOT/build/second-lane.log
log "Wine tests in two lanes; the second lane's output follows when it has ended"
(
  export MARBLOOM_WINEPREFIX=$SECOND_PREFIX WINEPREFIX=$SECOND_PREFIX
  XVFB_PID=""
  trap cleanup EXIT
  start_display
  second_lane
) >"$second_log" 2>&1 &
second_pid=$!

# Each lane stops at its first failure: a subshell of its own, waited for (a subshell on the left
# of || would run on past its failures).
( first_lane ) &
first_pid=$!
first_status=0
wait "$first_pid" || first_status=$?
second_status=0
wait "$second_pid" || second_status=$?
log "The second lane's output"
cat "$second_log"
if [ "$first_status" -ne 0 ] || [ "$second_status" -ne 0 ]; then
  log "Tests FAILED (first lane: status $first_status, second lane: status $second_status)"
  exit 1
fi
log "All tests passed"
