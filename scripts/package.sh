#!/usr/bin/env bash
# Makes the download for Windows users from the release build: build/Marbloom-<version>-win64.zip
# holding Marbloom.exe and the guide 使い方.txt, and beside it the zip's SHA-256 sum
# (Marbloom-<version>-win64.zip.sha256, as sha256sum writes it; `sha256sum -c` checks it).
#
# Two runs on the same tree give the same bytes: the build stamps no time into Marbloom.exe
# (cmake/windows.cmake), and the zip's entries have a fixed order, the release date and no extra
# fields (package/make_zip.py). The guide is kept as plain UTF-8 with Unix line ends in
# package/使い方.txt and shipped as Notepad reads it best: with a byte-order mark and CRLF.
# Installs what is missing first.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ROOT"

# The date every file of the package carries; moves with the version (CMakeLists.txt).
RELEASE_DATE=2026-12-13

ensure_packages
log "Building Marbloom.exe (release)"
cmake --preset windows >/dev/null
cmake --build --preset windows --target Marbloom

version=$(sed -n 's/^project(Marbloom VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
name=Marbloom-$version-win64
guide=package/使い方.txt

# The guide's source must be what the conversion expects: UTF-8, no mark of its own, no CR.
iconv -f UTF-8 -t UTF-8 "$guide" >/dev/null || { echo "$guide is not UTF-8" >&2; exit 1; }
if [ "$(head -c 3 "$guide" | od -An -tx1 | tr -d ' ')" = efbbbf ] || grep -q $'\r' "$guide"; then
  echo "$guide: keep it without a byte-order mark and with Unix line ends" >&2
  exit 1
fi

log "Packing build/$name.zip"
stage=$BUILD_WINDOWS/package
rm -rf "$stage" && mkdir -p "$stage"
cp "$BUILD_WINDOWS/Marbloom.exe" "$stage/Marbloom.exe"
{ printf '\xef\xbb\xbf'; LC_ALL=C sed 's/$/\r/' "$guide"; } >"$stage/使い方.txt"

rm -f "build/$name.zip" "build/$name.zip.sha256"
# Debian's own Python, which ensure_packages installs: the compressed bytes depend on its zlib,
# not on whichever python3 comes first on the PATH.
/usr/bin/python3 package/make_zip.py "build/$name.zip" "$RELEASE_DATE" \
  "$stage/Marbloom.exe" "$stage/使い方.txt"
(cd build && sha256sum "$name.zip" >"$name.zip.sha256")
log "build/$name.zip ($(stat -c %s "build/$name.zip") bytes), sha256 $(cut -d' ' -f1 "build/$name.zip.sha256")"
