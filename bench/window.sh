#!/usr/bin/env bash
# The settings window's start-up against its floor: from process start until the window is
# shown and idle (WaitForInputIdle and a visible window captioned "Marbloom"), Marbloom.exe
# against bench/window_floor.c, a plain Win32 program that shows a window with the same controls
# and, in the second case, reads the same registry values (one open per entry, eleven reads) into
# a plain list. With 0 and with 1,000 registered JARs, and ten Java runtimes registered by their
# installers (both registry views and the user's own, several vendors, each with its javaw.exe),
# which the settings window lists and the floor does not look at. Under Wine with an X display.
#
#   bench/window.sh [rounds]        (default 30)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
cd "$ROOT"
trap cleanup EXIT
rounds=${1:-30}

build_windows >/dev/null
use_bench_prefix
ensure_prefix
ensure_display

work=$WINEPREFIX/drive_c/bench-window
rm -rf "$work" && mkdir -p "$work"
cp "$BUILD_WINDOWS/Marbloom.exe" "$BUILD_WINDOWS/window_floor.exe" "$work/"
# Runtime settings in place (not a first run), with a launcher that exists.
cp "$BUILD_WINDOWS/recording_launcher.exe" "$work/jrew.exe"

# Ten runtimes as their installers register them; each javaw.exe is a real 64-bit program (the
# recording launcher), so that the window reads real PE headers. Zulu's key names its feature
# version only, so its release file is read too. The installers' keys that were not there before
# are removed at the end.
java=$work/java
runtimes=(
  'HKEY_LOCAL_MACHINE\Software\JavaSoft\JDK\21.0.5|JavaHome|oracle-21'
  'HKEY_LOCAL_MACHINE\Software\WOW6432Node\JavaSoft\Java Runtime Environment\1.8.0_431|JavaHome|jre1.8.0_431'
  'HKEY_LOCAL_MACHINE\Software\Eclipse Adoptium\JDK\21.0.5.11\hotspot\MSI|Path|temurin-21'
  'HKEY_LOCAL_MACHINE\Software\Eclipse Adoptium\JDK\17.0.13.11\hotspot\MSI|Path|temurin-17'
  'HKEY_LOCAL_MACHINE\Software\WOW6432Node\Eclipse Adoptium\JRE\8.0.432.6\hotspot\MSI|Path|temurin-8-jre'
  'HKEY_LOCAL_MACHINE\Software\Microsoft\JDK\21.0.5.11\hotspot\MSI|Path|microsoft-21'
  'HKEY_LOCAL_MACHINE\Software\Microsoft\JDK\17.0.13.11\hotspot\MSI|Path|microsoft-17'
  'HKEY_LOCAL_MACHINE\Software\Azul Systems\Zulu\zulu-21|InstallationPath|zulu-21'
  'HKEY_LOCAL_MACHINE\Software\BellSoft\Liberica\17.0.13+12|InstallationPath|liberica-17'
  'HKEY_CURRENT_USER\Software\Semeru\JDK\11.0.25.9\openj9\MSI|Path|semeru-11'
)
vendor_keys=('HKLM\Software\JavaSoft' 'HKLM\Software\WOW6432Node\JavaSoft' 'HKLM\Software\Eclipse Adoptium'
             'HKLM\Software\WOW6432Node\Eclipse Adoptium' 'HKLM\Software\Microsoft\JDK'
             'HKLM\Software\Azul Systems' 'HKLM\Software\BellSoft' 'HKCU\Software\Semeru')
new_keys=()
for key in "${vendor_keys[@]}"; do
  run_wine reg query "$key" >/dev/null 2>&1 || new_keys+=("$key")
done
remove_runtimes() {
  local key
  for key in "${new_keys[@]}"; do run_wine reg delete "$key" /f >/dev/null 2>&1 || true; done
}
trap 'remove_runtimes; cleanup' EXIT
{
  printf 'Windows Registry Editor Version 5.00\r\n'
  for runtime in "${runtimes[@]}"; do
    IFS='|' read -r key value folder <<<"$runtime"
    mkdir -p "$java/$folder/bin"
    cp "$BUILD_WINDOWS/recording_launcher.exe" "$java/$folder/bin/javaw.exe"
    printf '\r\n[%s]\r\n"%s"="C:\\\\bench-window\\\\java\\\\%s\\\\"\r\n' "$key" "$value" "$folder"
  done
} >"$work/runtimes.reg"
printf 'IMPLEMENTOR="Azul Systems, Inc."\nJAVA_VERSION="21.0.5"\n' >"$java/zulu-21/release"
import_reg "$work/runtimes.reg"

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
