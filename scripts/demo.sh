#!/usr/bin/env bash
# The main job, end to end: installs what is missing, builds Marbloom.exe, compiles a sample
# JAR, puts javaw.exe/java.exe into a private Wine prefix (they hand over to the host JVM),
# registers the sample through the settings window as a user would, then opens the JAR through
# the shell: the association that the window saved starts Marbloom, which starts the real Java
# program.
#
#   scripts/demo.sh             the window is driven automatically, on a private X server
#   scripts/demo.sh --by-hand   on your display, you register the JAR in the window yourself
#
# Every run starts from a first run: Marbloom's settings and the .jar association are removed
# from the prefix first.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ROOT"
trap cleanup EXIT

by_hand=0
case "${1:-}" in
  --by-hand) by_hand=1 ;;
  "") ;;
  *) echo "usage: scripts/demo.sh [--by-hand]" >&2; exit 2 ;;
esac

started=$(date +%s%N)
# Seconds since the demo started, for the progress lines.
elapsed() {
  local tenths=$((($(date +%s%N) - started) / 100000000))
  printf '%d.%d s' $((tenths / 10)) $((tenths % 10))
}
fail() { printf '\033[1;31mdemo failed: %s\033[0m\n' "$*" >&2; exit 1; }

ensure_packages
build_windows
ensure_prefix
# Chosen before Wine runs anything here: the first program of a Wine session ties its windows
# to the display it found.
if [ "$by_hand" = 1 ] && ! { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }; then
  log "No display to show the window on: registering automatically"
  by_hand=0
fi
if [ "$by_hand" = 0 ]; then
  # A private X server: the driver's clicks must not land on someone's desktop.
  unset DISPLAY
  ensure_display
fi
log "Built and prefix ready ($(elapsed))"

log "Compiling the sample JAR"
demo=$ROOT/build/demo
rm -rf "$demo" && mkdir -p "$demo/classes"
javac -d "$demo/classes" demo/src/com/example/hello/Greeter.java
jar --create --file "$demo/Sample.jar" -C "$demo/classes" .

log "Placing C:\\Marbloom Demo\\Sample.jar and the Java launcher $DEMO_JAVAW"
mkdir -p "$WINEPREFIX/drive_c/Marbloom Demo"
cp "$demo/Sample.jar" "$WINEPREFIX/drive_c/Marbloom Demo/Sample.jar"
install_demo_java
launcher=$DEMO_JAVAW

log "Removing Marbloom's settings and the .jar association from the prefix (a first run)"
forget_marbloom || fail "could not remove Marbloom's settings from the prefix"

if [ "$by_hand" = 1 ]; then
  log "Your turn: register Sample.jar in the settings window on $DISPLAY"
  cat <<EOF
   On the page 環境設定 (environment): choose "JDK/JRE1.2 を使用する" and type
       $launcher
   into the field under it; leave "JARファイルをMarbloomに関連付けする" checked.
   On the page アプリケーション登録 (registration): JAR name Sample.jar, class Greeter,
   package com.example.hello, check 引数を指定する and type an argument; press
   リストに追加, answer OK, then press OK at the bottom.
EOF
  run_wine "$BUILD_WINDOWS/Marbloom.exe" || fail "Marbloom.exe ended with status $?"
  run_wine reg query 'HKCU\Software\Ostrivel\Marbloom\JarList\SAMPLE.JAR' >/dev/null 2>&1 ||
    fail "Sample.jar was not registered (press リストに追加, then OK)"
else
  log "Registering Sample.jar through the settings window, driven on the private display $DISPLAY ($(elapsed))"
  run_wine "$BUILD_WINDOWS/demo_driver.exe" register "$launcher" Sample.jar Greeter \
    com.example.hello 'typed in the window' || fail "registering through the window"
fi
log "Registered ($(elapsed)); what the window saved:"
for key in 'HKCU\Software\Ostrivel\Marbloom' 'HKCR\.jar' 'HKCR\Marbloom.jarfile'; do
  run_wine reg query "$key" /s | iconv -c -f CP932 -t UTF-8 | tr -d '\r' | sed -n 's/^\(HKEY\|    \)/   &/p'
done

log "Opening C:\\Marbloom Demo\\Sample.jar through the shell"
output=$demo/output.txt
: >"$output"
MARBLOOM_DEMO_OUTPUT=$output run_wine "$BUILD_WINDOWS/demo_driver.exe" open \
  'C:\Marbloom Demo\Sample.jar' || fail "opening the JAR through the shell"
# Marbloom does not wait for Java; the JVM takes its time to start.
for _ in $(seq 600); do grep -q 'Hello from Sample.jar' "$output" && break; sleep 0.1; done
sed 's/^/   java: /' "$output"
grep -q 'Hello from Sample.jar' "$output" || fail "the Java program printed no greeting within 60 s"
log "Done in $(elapsed): the shell opened Sample.jar, Marbloom started the Java program registered in its window"
