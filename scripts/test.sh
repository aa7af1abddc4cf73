#!/usr/bin/env bash
# Runs every test: the native unit tests (ASan, UBSan), clang-tidy, a short run of each fuzz
# target, then, under Wine with its own prefix and X server, the contract tests on the real
# registry, the window binding's own tests, and the end-to-end tests of the real program, of the
# window binding and of the real settings window; last the package as a user gets it.
# Installs what is missing first. CI runs this through .ci/run.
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
log "The window binding driven from outside (code page 1252)"
LC_ALL=en_US.UTF-8 wine "$BUILD_WINDOWS/marbloom_binding_e2e_tests.exe"
log "Concurrent launches while the window saves 1,000 JARs, and saves killed half way"
run_wine "$BUILD_WINDOWS/marbloom_concurrency_tests.exe"
log "The settings window driven from outside, then the shell (code page 932)"
run_wine "$BUILD_WINDOWS/marbloom_window_e2e_tests.exe"
log "The settings window driven from outside, then the shell (code page 1252)"
LC_ALL=en_US.UTF-8 wine "$BUILD_WINDOWS/marbloom_window_e2e_tests.exe"
log "The package, made twice alike and unpacked into a double-byte folder (code page 932)"
bash "$ROOT/tests/wine/package_test.sh"
log "All tests passed"
