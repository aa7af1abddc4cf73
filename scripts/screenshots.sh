#!/usr/bin/env bash
# Pictures of the real settings window for the README: Marbloom under Wine on a private X
# server, with a few registered JARs and the Java launcher of the demo, one picture per page:
#   docs/settings-registration.png   アプリケーション登録, with HELLO.JAR picked from the list
#   docs/settings-environment.png    環境設定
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
printf 'IMPLEMENTOR="Eclipse Adoptium"\nJAVA_VERSION="21.0.5"\n' >"$WINEPREFIX/drive_c/Program Files/Java/jre/release"
export JAVA_HOME='C:\Program Files\Java\jre'
forget_marbloom || fail "could not remove Marbloom's settings from the prefix"
shots=$ROOT/build/screenshots
mkdir -p "$shots"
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
  area=$(run_wine "$BUILD_WINDOWS/demo_driver.exe" show "$page" $jar | tr -d '\r') ||
    fail "the driver could not show page $page"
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
mkdir -p docs
capture 1 "" docs/settings-environment.png
capture 0 HELLO.JAR docs/settings-registration.png

run_wine "$BUILD_WINDOWS/demo_driver.exe" close || fail "the settings window did not close"
wait "$marbloom" || fail "Marbloom ended with status $?"
forget_marbloom || true
