#!/usr/bin/env bash
# Makes the download for Windows users from the release build: build/Marbloom-<version>-win64.zip
# holding Marbloom.exe, its help file Marbloom.chm, the guide 使い方.txt, the version history
# 更新履歴.txt and the licence LICENSE.txt, and beside it the zip's SHA-256 sum
# (Marbloom-<version>-win64.zip.sha256, as sha256sum writes it; `sha256sum -c` checks it).
#
# Two runs on the same tree give the same bytes: the build stamps no time into Marbloom.exe
# (cmake/windows.cmake), the help file's build times are set to zero (package/make_chm.py), and
# the zip's entries have a fixed order, the release date and no extra fields
# (package/make_zip.py). The texts are kept as plain UTF-8 with Unix line ends in the tree and
# shipped as Notepad reads them best: with a byte-order mark and CRLF. Installs what is missing
# first.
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
stage=$BUILD_WINDOWS/package
rm -rf "$stage" && mkdir -p "$stage"

# A text of the package, from its UTF-8 source without a mark of its own and without CR, as
# Notepad reads it best: with a byte-order mark and CRLF line ends.
stage_text() {
  local source=$1 target=$2
  iconv -f UTF-8 -t UTF-8 "$source" >/dev/null || { echo "$source is not UTF-8" >&2; exit 1; }
  if [ "$(head -c 3 "$source" | od -An -tx1 | tr -d ' ')" = efbbbf ] || grep -q $'\r' "$source"; then
    echo "$source: keep it without a byte-order mark and with Unix line ends" >&2
    exit 1
  fi
  { printf '\xef\xbb\xbf'; LC_ALL=C sed 's/$/\r/' "$source"; } >"$stage/$target"
}

log "Making the help file Marbloom.chm"
# Debian's own Python, which ensure_packages installs (as for the zip below).
/usr/bin/python3 package/make_chm.py package/help "$BUILD_WINDOWS/help" "$stage/Marbloom.chm"

log "Packing build/$name.zip"
cp "$BUILD_WINDOWS/Marbloom.exe" "$stage/Marbloom.exe"
stage_text package/使い方.txt 使い方.txt
stage_text package/更新履歴.txt 更新履歴.txt
stage_text LICENSE.txt LICENSE.txt

rm -f "build/$name.zip" "build/$name.zip.sha256"
# Debian's own Python, which ensure_packages installs: the compressed bytes depend on its zlib,
# not on whichever python3 comes first on the PATH.
/usr/bin/python3 package/make_zip.py "build/$name.zip" "$RELEASE_DATE" \
  "$stage/Marbloom.exe" "$stage/Marbloom.chm" "$stage/使い方.txt" "$stage/更新履歴.txt" "$stage/LICENSE.txt"
(cd build && sha256sum "$name.zip" >"$name.zip.sha256")
log "build/$name.zip ($(stat -c %s "build/$name.zip") bytes), sha256 $(cut -d' ' -f1 "build/$name.zip.sha256")"
