#!/usr/bin/env bash
# No DLL planted beside Marbloom.exe, or in the folder it is started in, runs in it
# (tests/wine/planted_dll_e2e_test.cpp). This names the DLLs to plant and tells Wine to prefer a
# copy found beside a program over its own for each, as Windows does for every DLL that is not a
# KnownDLL; then runs the test.
#
# The names: every DLL Marbloom.exe loads after its start on any of its paths (the launch, the
# window, help, a message box, a file dialog, a save with the association) and what those pull in,
# as WINEDEBUG=+loaddll lists them. Wine's own loader maps the program's imports (kernel32,
# advapi32, msvcrt) and theirs before the program's first line runs; those are not here
# (docs/reliability.md, Security). A name here that the program does not load yet costs nothing.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"

names=(
  # delay-loaded by the program
  user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll
  # pulled in by those for the window, its theme, its input and its file dialog; under Wine also
  # the zlib1 user32 imports, the display driver, and the printing DLLs comdlg32 imports
  win32u.dll imm32.dll uxtheme.dll dwmapi.dll version.dll msimg32.dll shlwapi.dll shcore.dll
  zlib1.dll winex11.drv winspool.drv compstui.dll
  # COM: the input method's, the shell's, and the shell's answer about the default app for .jar
  ole32.dll combase.dll rpcrt4.dll oleaut32.dll propsys.dll windowscodecs.dll
  # help: HTML Help, the help file's storage, and the browser that shows a topic
  hhctrl.ocx itss.dll urlmon.dll wininet.dll ieframe.dll mpr.dll ws2_32.dll
)

# F1 opens the help file beside the program with HTML Help, so the test puts one there, made as
# the package makes it (a tree without the help file's maker has F1 show what it shows without).
help=""
if [ -f "$ROOT/package/make_chm.py" ]; then
  help=$BUILD_WINDOWS/planted-dll-help.chm
  /usr/bin/python3 "$ROOT/package/make_chm.py" "$ROOT/package/help" "$BUILD_WINDOWS/planted-dll-help" "$help" >/dev/null
  help=$(winepath -w "$help")
fi

list=$(IFS=';'; echo "${names[*]}")
overrides=$(IFS=','; echo "${names[*]}")
MARBLOOM_PLANTED_DLLS=$list MARBLOOM_HELP_FILE=$help WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$overrides=n,b" \
  run_wine "$BUILD_WINDOWS/marbloom_planted_dll_tests.exe" "$@"
