#!/usr/bin/env bash
# clang-tidy with the project's checks (.clang-tidy) over the portable code, using the native
# build's compile commands. Exit status 1 on any finding.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ROOT"
[ -f build/native/compile_commands.json ] || build_native >/dev/null
# The sources come from the tree itself, not from git: a project unpacked from an archive has no
# repository. The Win32 side and the two launcher files built only for Windows have no native
# compile commands.
mapfile -t sources < <(find platform launcher settings window association -name '*.cpp' \
                         -not -path 'platform/win32/*' -not -path launcher/main.cpp \
                         -not -path launcher/single_instance.cpp | LC_ALL=C sort)
# The clang-tidy processes run side by side and their counts of (suppressed) warnings in headers
# can come out interleaved ("12" on one line, " warnings generated." on the next): those pieces
# are dropped wherever they land; a finding names its file and line.
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p build/native --quiet 2>&1 |
  sed -E 's/[0-9]* ?warnings? generated\.//g' |
  { grep -vE '^[0-9]*$|^Suppressed|^Use -header-filter|^ *$' || true; } >build/tidy.log
if [ -s build/tidy.log ]; then
  cat build/tidy.log
  exit 1
fi
echo "clang-tidy: ${#sources[@]} files clean"
