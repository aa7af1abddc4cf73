#!/usr/bin/env bash
# The settings window's start-up against its floor: from process start until the window is
# shown and idle (WaitForInputIdle and a visible window captioned "Marbloom"), Marbloom.exe
# against bench/window_floor.c, a plain Win32 program that shows a window with the same controls
# and, in the second case, reads the same registry values (one open per entry, eleven reads) into
# a plain list. With 0 and with 1,000 registered JARs. Under Wine with an X display.
#
#   bench/window.sh [rounds]        (default 30)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
cd "$ROOT"
trap cleanup EXIT
rounds=${1:-30}

build_windows >/dev/null
ensure_prefix
ensure_display

work=$WINEPREFIX/drive_c/bench-window
rm -rf "$work" && mkdir -p "$work"
cp "$BUILD_WINDOWS/Marbloom.exe" "$BUILD_WINDOWS/window_floor.exe" "$work/"
# Runtime settings in place (not a first run), with a launcher that exists.
cp "$BUILD_WINDOWS/recording_launcher.exe" "$work/jrew.exe"

# The long JAR list that the save benchmark and the concurrency test use too
# (tests/fixtures/many_jars.h), or none of it: the program's settings replaced.
write_jars() {
  run_wine "$BUILD_WINDOWS/write_many_jars.exe" "$1" 'C:\bench-window\jrew.exe'
}

measure() {  # label, floor argument
  mapfile -t figures < <(run_wine "$BUILD_WINDOWS/window_timer.exe" "$rounds" \
    'C:\bench-window\Marbloom.exe' "C:\\bench-window\\window_floor.exe$2" | tr -d '\r')
  printf '%-22s Marbloom.exe %8s ms   floor %8s ms   ratio of medians %.3f   median of per-round ratios %s (goal <= 1.20)\n' \
    "$1" "${figures[0]}" "${figures[1]}" "$(awk -v a="${figures[0]}" -v b="${figures[1]}" 'BEGIN { print a / b }')" "${figures[2]}"
}

echo "window shown and idle, $rounds rounds, medians:"
write_jars 0
measure "0 registered JARs" ""
write_jars 1000
measure "1,000 registered JARs" " load"
run_wine reg delete 'HKCU\Software\Ostrivel\Marbloom' /f >/dev/null 2>&1 || true
rm -rf "$work"
