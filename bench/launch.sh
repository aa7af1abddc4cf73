#!/usr/bin/env bash
# The launch path against its floor: Marbloom.exe opening a registered JAR, timed until the
# recording stand-in launcher has written the command line it received, against a plain C
# program that does the same registry reads and one CreateProcessA (bench/launch_floor.c).
# Under Wine, with an X display. Prints both medians, their ratio, the stripped size of
# Marbloom.exe and the DLLs it imports.
#
#   bench/launch.sh [rounds]        (default 200)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
cd "$ROOT"
trap cleanup EXIT
rounds=${1:-200}

build_windows >/dev/null
use_bench_prefix
ensure_prefix
ensure_display

work=$WINEPREFIX/drive_c/bench-launch
rm -rf "$work" && mkdir -p "$work"
cp "$BUILD_WINDOWS/recording_launcher.exe" "$work/jrew.exe"
cp "$BUILD_WINDOWS/Marbloom.exe" "$BUILD_WINDOWS/launch_floor.exe" "$work/"
key='HKCU\Software\Ostrivel\Marbloom'
run_wine reg delete "$key" /f >/dev/null 2>&1 || true
run_wine reg add "$key" /v PermitJDK12 /d 0 /f >/dev/null
run_wine reg add "$key" /v JrewPath /d 'C:\bench-launch\jrew.exe' /f >/dev/null
for value in UseClasspath UsePackage UseOption; do
  run_wine reg add "$key\\JarList\\BENCH.JAR" /v $value /d 0 /f >/dev/null
done
run_wine reg add "$key\\JarList\\BENCH.JAR" /v ClassName /d Main /f >/dev/null

mapfile -t medians < <(MARBLOOM_RECORD='C:\bench-launch\record.txt' \
  run_wine "$BUILD_WINDOWS/launch_timer.exe" "$rounds" 'C:\bench-launch\bench.jar' \
  'C:\bench-launch\Marbloom.exe' 'C:\bench-launch\launch_floor.exe' | tr -d '\r')
run_wine reg delete "$key" /f >/dev/null 2>&1 || true
rm -rf "$work"

size=$(stat -c %s "$BUILD_WINDOWS/Marbloom.exe")
imports=$(x86_64-w64-mingw32-objdump -p "$BUILD_WINDOWS/Marbloom.exe" | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')
echo "launch path, $rounds rounds, median until the launcher recorded its command line:"
echo "  Marbloom.exe      ${medians[0]} ms"
echo "  floor program     ${medians[1]} ms"
awk -v a="${medians[0]}" -v b="${medians[1]}" -v r="${medians[2]}" 'BEGIN {
  printf "  ratio of medians  %.3f; median of per-round ratios %.3f (goal <= 1.10)\n", a / b, r }'
awk -v s="$size" 'BEGIN { printf "Marbloom.exe size  %d bytes = %.1f KB (goal <= 320 KB)\n", s, s / 1024 }'
echo "imports            $imports(GUI libraries delay-loaded)"
