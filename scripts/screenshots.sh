#!/usr/bin/env bash
# Pictures of the real settings window for the README: Marbloom under Wine on a private X
# server, with a few registered JARs and the Java launcher of the demo, one picture per page, and
# one of the dialog of a JAR's own Java:
#   docs/settings-registration.png   アプリケーション登録, with HELLO.JAR picked from the list
#   docs/settings-environment.png    環境設定
#   docs/settings-java.png           Java の設定 of HELLO.JAR, which has a Java and options of its own
# MARBLOOM_SHOTS_DPI=144 takes them at 144 dots per inch instead, into build/screenshots/ (for a
# look; docs/ keeps the 96 DPI ones).
# The X server has no window manager, so the pictures show the window without a frame: its
# client area and scroll bars. Marbloom's settings in the prefix are replaced by the sample ones.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ROOT"
trap cleanup EXIT

fail() { printf '\033[1;31mscreenshots failed: %s\033[0m\n' "$*" >&2; exit 1; }

# ImageMagick takes the pictures; only this script needs it.
PACKAGES+=(imagemagick)
ensure_packages
build_windows
ensure_prefix
unset DISPLAY
ensure_display

log "Setting up a few registered JARs and the Java launcher"
install_demo_java
# The demo's Java as JAVA_HOME names it, with the release file of a real runtime, so that the
# environment page names the runtime below the launcher's path.
release="$WINEPREFIX/drive_c/Program Files/Java/jre/release"
printf 'IMPLEMENTOR="Eclipse Adoptium"\nJAVA_VERSION="21.0.5"\n' >"$release"
# The demo's runtime (its release file and the JavaSoft key below) is the pictures' alone: it
# goes however the script ends, before the prefix stops, so that no later test finds it.
forget_demo_runtime() {
  local file=$ROOT/build/forget-demo-runtime.reg
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[-HKEY_LOCAL_MACHINE\\Software\\JavaSoft\\JDK\\21.0.5]\r\n' >"$file"
  import_reg "$file"
  rm -f "$release"
}
trap 'forget_demo_runtime; cleanup' EXIT
export JAVA_HOME='C:\Program Files\Java\jre'
forget_marbloom || fail "could not remove Marbloom's settings from the prefix"
shots=$ROOT/build/screenshots
mkdir -p "$shots"
dpi=${MARBLOOM_SHOTS_DPI:-96}
pictures=docs
[ "$dpi" = 96 ] || pictures=$shots/dpi$dpi
mkdir -p "$pictures"
# The screen's DPI, as Windows's display settings keep it (a number of dots per inch).
set_dpi() {
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n' "$1" \
    >"$shots/dpi.reg"
  import_reg "$shots/dpi.reg"
}
# Another DPI is the prefix's only until the script ends, however it ends.
if [ "$dpi" != 96 ]; then
  set_dpi "$dpi"
  trap 'set_dpi 96; forget_demo_runtime; cleanup' EXIT
fi
cat >"$shots/settings.reg" <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Ostrivel\Marbloom]
"PermitJDK12"="1"
"JavawPath"="C:\\Program Files\\Java\\jre\\bin\\javaw.exe"

[HKEY_CURRENT_USER\Software\Ostrivel\Marbloom\JarList\HELLO.JAR]
"UseClasspath"="0"
"Classpath"=""
"UsePackage"="1"
"PackageName"="com.example.hello"
"ClassName"="Greeter"
"UseOption"="1"
"Option"="--greeting こんにちは"
"UseManifest"="0"
"UseJavaOption"="1"
"JavaOption"="-Xmx2g -Dfile.encoding=COMPAT"
"JavaPath"="C:\\Program Files\\Java\\jre\\bin\\javaw.exe"

[HKEY_CURRENT_USER\Software\Ostrivel\Marbloom\JarList\CALC.JAR]
"UseClasspath"="1"
"Classpath"="C:\\lib\\mathlib.jar"
"UsePackage"="1"
"PackageName"="org.example.calc"
"ClassName"="Calculator"
"UseOption"="0"
"Option"=""
"UseManifest"="0"

[HKEY_CURRENT_USER\Software\Ostrivel\Marbloom\JarList\VIEWER.JAR]
"UseClasspath"="0"
"Classpath"=""
"UsePackage"="0"
"PackageName"=""
"ClassName"=""
"UseOption"="0"
"Option"=""
"UseManifest"="1"

[HKEY_CLASSES_ROOT\.jar]
@="Marbloom.jarfile"
"Backup"=""

[HKEY_LOCAL_MACHINE\Software\JavaSoft\JDK\21.0.5]
"JavaHome"="C:\\Program Files\\Java\\jre"
EOF
import_reg "$shots/settings.reg"

log "Opening the settings window"
# The pointer away first: a window that opens under it shows a hint, which would be in the picture.
run_wine "$BUILD_WINDOWS/demo_driver.exe" park-pointer || fail "the pointer could not be moved"
run_wine "$BUILD_WINDOWS/Marbloom.exe" &
marbloom=$!

# Shows a page through the driver, then takes pictures of the window until two in a row are the
# same: the window paints after the driver has seen the page come up.
capture() {
  local page=$1 jar=$2 output=$3 area
  if [ "$page" = java ]; then
    area=$(run_wine "$BUILD_WINDOWS/demo_driver.exe" java | tr -d '\r') ||
      fail "the driver could not open the dialog of the entry's Java"
  else
    area=$(run_wine "$BUILD_WINDOWS/demo_driver.exe" show "$page" $jar | tr -d '\r') ||
      fail "the driver could not show page $page"
  fi
  import -window root -crop "$area" +repage "$shots/previous.png"
  for _ in $(seq 100); do
    sleep 0.2
    import -window root -crop "$area" +repage "$shots/current.png"
    if compare -metric AE "$shots/previous.png" "$shots/current.png" null: 2>/dev/null; then
      # Without time stamps, so that an unchanged window gives an unchanged file.
      convert "$shots/current.png" -strip -define png:exclude-chunks=date,time "$output"
      log "Wrote $output ($area)"
      return 0
    fi
    mv "$shots/current.png" "$shots/previous.png"
  done
  fail "the window did not settle on page $page"
}
capture 1 "" "$pictures/settings-environment.png"
capture 0 HELLO.JAR "$pictures/settings-registration.png"
capture java "" "$pictures/settings-java.png"

run_wine "$BUILD_WINDOWS/demo_driver.exe" close-java || fail "the dialog of the entry's Java did not close"
run_wine "$BUILD_WINDOWS/demo_driver.exe" close || fail "the settings window did not close"
wait "$marbloom" || fail "Marbloom ended with status $?"
forget_marbloom || true
