# Shared by the project's scripts: where things are, the packages the project needs, the private
# Wine prefix and the X server. Sourced, not run.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_WINDOWS=$ROOT/build/windows
BUILD_NATIVE=$ROOT/build/native

# Wine always runs with a prefix of its own inside the build tree (MARBLOOM_WINEPREFIX names
# another one there, for the second lane of tests in scripts/test.sh); code page 932 comes from
# the Japanese locale's name in LC_ALL (Japanese file names also need the locale generated:
# ensure_locale).
export WINEPREFIX=${MARBLOOM_WINEPREFIX:-$ROOT/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINE_LOCALE=ja_JP.UTF-8

# Everything the test, demo and package commands run, named outright, for a minimal Debian 12 has
# none of it: the builds (CMake, Ninja, GCC, GoogleTest, mingw-w64 and its objdump, zlib for the
# host and for mingw-w64), Wine, the X server and xdpyinfo (x11-utils), the window's font, the JDK
# of the demo, clang with libFuzzer for the fuzz targets, clang-tidy, which clang does not bring,
# Python for writing the package's zip, chmcmd and chmls (fp-utils) for the help file, unzip for
# unpacking the package as a user would, and the locales (see ensure_locale). (iconv, find, xargs,
# sha256sum and the rest of the shell tools are part of every Debian system.)
PACKAGES=(cmake ninja-build g++ libgtest-dev googletest g++-mingw-w64-x86-64-posix
          binutils-mingw-w64-x86-64 zlib1g-dev libz-mingw-w64-dev wine64 wine xvfb x11-utils
          fonts-ipafont-gothic default-jdk-headless clang libclang-rt-14-dev clang-tidy python3
          fp-utils unzip locales)

log() { printf '\033[1m== %s\033[0m\n' "$*" >&2; }

# Runs a command as root: directly when this is root, else through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs what is missing (needs root, or sudo); quick when everything is there.
ensure_packages() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    log "Installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
  ensure_locale
}

# Wine decodes its command line, its environment and Unix file names by the C library's locale:
# without a generated ja_JP.UTF-8 a Japanese folder name does not reach the program as written.
# (The code page, 932, comes from LC_ALL's name alone.) Listed in /etc/locale.gen, so that
# locale-gen keeps it when the locales package is upgraded.
ensure_locale() {
  locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8' && return 0
  log "Generating the ja_JP.UTF-8 locale"
  if grep -q '^# *ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    as_root sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'ja_JP.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  fi
  as_root locale-gen >/dev/null
}

build_windows() {
  log "Building Marbloom.exe (mingw-w64)"
  cmake --preset windows >/dev/null
  cmake --build --preset windows
}

build_native() {
  log "Building the native tests (ASan, UBSan)"
  cmake --preset native >/dev/null
  cmake --build --preset native
}

# Runs a Windows program in the project's prefix, with code page 932.
run_wine() { LC_ALL=$WINE_LOCALE wine "$@"; }

# The benchmarks register runtimes and write long JAR lists; they run in a prefix of their own,
# so that a benchmark stopped before its clean-up leaves nothing the tests would find.
use_bench_prefix() { export WINEPREFIX=${MARBLOOM_WINEPREFIX:-$ROOT/build/wineprefix-bench}; }

ensure_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    log "Creating the Wine prefix $WINEPREFIX"
    LC_ALL=$WINE_LOCALE wineboot -i >/dev/null 2>&1 || true
    # The window's font, MS P Gothic, is drawn with IPA's proportional Gothic (fonts-ipafont-
    # gothic). Written as a UTF-16 .reg file: the name is Japanese.
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"ＭＳ Ｐゴシック"="IPAPGothic"\r\n' |
      iconv -f UTF-8 -t UTF-16 >"$WINEPREFIX/font-replacements.reg"
    run_wine regedit /S "$(winepath -w "$WINEPREFIX/font-replacements.reg")" >/dev/null 2>&1 || true
    wineserver -w
  fi
}

# The demo's Java launcher, in a Windows folder with blanks as on a real system (the launcher
# path is quoted for them): javaw.exe and java.exe hand their arguments to the host JVM.
DEMO_JAVAW='C:\Program Files\Java\jre\bin\javaw.exe'
install_demo_java() {
  local java_dir="$WINEPREFIX/drive_c/Program Files/Java/jre/bin"
  mkdir -p "$java_dir"
  cp "$ROOT/demo/java-shim.sh" "$java_dir/javaw.exe"
  cp "$ROOT/demo/java-shim.sh" "$java_dir/java.exe"
  chmod +x "$java_dir/javaw.exe" "$java_dir/java.exe"
}

# Imports a .reg file (UTF-8 here; written as UTF-16, which regedit reads whatever the text).
import_reg() {
  local file=$1
  iconv -f UTF-8 -t UTF-16 "$file" >"$file.utf16"
  run_wine regedit /S "$(winepath -w "$file.utf16")" >/dev/null 2>&1
}

# Puts the prefix back to before Marbloom's first run: its settings and the .jar association go.
# The classes root reads both halves of the registry, so the association goes from both.
forget_marbloom() {
  local file=$ROOT/build/forget-marbloom.reg
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[-HKEY_CURRENT_USER\Software\Ostrivel\Marbloom]' \
    '[-HKEY_CURRENT_USER\Software\Classes\.jar]' \
    '[-HKEY_CURRENT_USER\Software\Classes\Marbloom.jarfile]' \
    '[-HKEY_LOCAL_MACHINE\Software\Classes\.jar]' \
    '[-HKEY_LOCAL_MACHINE\Software\Classes\Marbloom.jarfile]' >"$file"
  import_reg "$file"
  ! run_wine reg query 'HKCU\Software\Ostrivel\Marbloom' >/dev/null 2>&1
}

# Starts a private X server unless one is already given; stopped when the script ends.
XVFB_PID=""
ensure_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  start_display
}

# Starts a private X server of its own, whatever DISPLAY says, and points DISPLAY at it.
start_display() {
  local display
  for display in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] && continue
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$display"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  done
  echo "could not start Xvfb" >&2
  return 1
}

cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" >/dev/null 2>&1 || true
}
