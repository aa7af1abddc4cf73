#!/usr/bin/env bash
# The package as a user gets it. scripts/package.sh is run twice and must give the same bytes,
# with a sum that checks and a Marbloom.exe without a link time; the help file holds a topic for
# each topic source, read back with chmls; then the zip is unpacked where a user might put it, in a
# folder whose path has blanks and characters whose second byte in code page 932 is 0x5C, and
# marbloom_package_tests.exe (tests/wine/package_e2e_test.cpp) reads the zip, the texts and the
# help topics and runs the program from there.
# Runs alone too: it starts the prefix and an X server when they are not there.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
cd "$ROOT"
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(sed -n 's/^project(Marbloom VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
zip=build/Marbloom-$version-win64.zip

bash scripts/package.sh
first=$BUILD_WINDOWS/first-package.zip
cp "$zip" "$first"
bash scripts/package.sh
cmp -s "$zip" "$first" || fail "two runs of scripts/package.sh made different zips"
rm -f "$first"
(cd build && sha256sum --quiet -c "$(basename "$zip").sha256") || fail "the sum does not match the zip"

# The PE header's link time (4 bytes, 8 bytes into the header that 0x3C points at) is zero.
exe=$BUILD_WINDOWS/package/Marbloom.exe
header=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
stamp=$(od -An -tu4 -j$((header + 8)) -N4 "$exe" | tr -d ' ')
[ "$stamp" = 0 ] || fail "Marbloom.exe carries a link time ($stamp)"

# The help file as HTML Help reads it: F1 opens "Marbloom.chm::/<help number>.htm", so each
# topic source package/help/<number>.htm must be a file at the help file's root. The topics are
# read back for the test of their quotes.
chm=$BUILD_WINDOWS/package/Marbloom.chm
listed=$(chmls -n list "$chm" 2>/dev/null) || fail "chmls cannot read $chm"
for source in package/help/*.htm; do
  grep -qx "/$(basename "$source")" <<<"$listed" || fail "Marbloom.chm has no topic /$(basename "$source")"
done
topics=$BUILD_WINDOWS/help-topics
rm -rf "$topics" && mkdir -p "$topics"
chmls extractall "$chm" "$topics" >/dev/null 2>&1 || fail "chmls cannot extract the topics of $chm"

ensure_prefix
ensure_display
# 表 and ソ end in the byte 0x5C in code page 932. Unpacked with the locale Wine reads file names
# in, so that the folder's name reaches Windows as written.
place='C:\Program Files\ソフト表\Marbloom'
unix_top="$WINEPREFIX/drive_c/Program Files/ソフト表"
rm -rf "$unix_top" && mkdir -p "$unix_top/Marbloom"
LC_ALL=$WINE_LOCALE unzip -q "$zip" -d "$unix_top/Marbloom"
status=0
MARBLOOM_PACKAGE_ZIP=$(winepath -w "$ROOT/$zip") MARBLOOM_PACKAGE_FOLDER=$place \
  MARBLOOM_HELP_TOPICS=$(winepath -w "$topics") \
  run_wine "$BUILD_WINDOWS/marbloom_package_tests.exe" || status=$?
rm -rf "$unix_top"
exit $status
