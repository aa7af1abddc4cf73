#!/usr/bin/env bash
# Marbloom.exe imports only system DLLs, and a launch (the program's most frequent job, run each
# time a JAR is opened) maps none of the GUI libraries nor shell32 nor COM's ole32: they are
# delay-loaded for the window, for telling the shell about a changed association and for asking
# it which program opens JAR files.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"

exe=$BUILD_WINDOWS/Marbloom.exe
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')
if [ "$imports" != "advapi32.dll kernel32.dll msvcrt.dll " ]; then
  echo "FAIL: Marbloom.exe imports: $imports" >&2
  exit 1
fi

work=$WINEPREFIX/drive_c/launch-path-test
rm -rf "$work" && mkdir -p "$work"
cp "$BUILD_WINDOWS/recording_launcher.exe" "$work/jrew.exe"
key='HKCU\Software\Ostrivel\Marbloom'
run_wine reg delete "$key" /f >/dev/null 2>&1 || true
run_wine reg add "$key" /v PermitJDK12 /d 0 /f >/dev/null
run_wine reg add "$key" /v JrewPath /d 'C:\launch-path-test\jrew.exe' /f >/dev/null
for value in UseClasspath UsePackage UseOption; do
  run_wine reg add "$key\\JarList\\PROBE.JAR" /v $value /d 0 /f >/dev/null
done
run_wine reg add "$key\\JarList\\PROBE.JAR" /v ClassName /d Probe /f >/dev/null

loaded=$(MARBLOOM_RECORD='C:\launch-path-test\record.txt' WINEDEBUG=+loaddll \
         run_wine "$exe" 'C:\launch-path-test\probe.jar' 2>&1 |
         sed -n 's/.*Loaded L"\([^"]*\)".*/\1/p' | sed -n '1,/jrew.exe/p')
run_wine reg delete "$key" /f >/dev/null 2>&1 || true
record=$(cat "$work/record.txt" 2>/dev/null || true)
rm -rf "$work"

if [ "$record" != 'C:\launch-path-test\jrew.exe -cp "C:\launch-path-test\probe.jar" Probe' ]; then
  echo "FAIL: the launch did not record the expected command line: '$record'" >&2
  exit 1
fi
if grep -qiE '\\(user32|gdi32|comctl32|comdlg32|shell32|ole32|combase)\.dll$' <<<"$loaded"; then
  echo "FAIL: the launch mapped a GUI library:" >&2
  echo "$loaded" >&2
  exit 1
fi
echo "ok: imports $imports; the launch mapped $(grep -c . <<<"$loaded") modules, no GUI library, shell32 or ole32"
