#!/usr/bin/env bash
# clang-tidy with the project's checks (.clang-tidy) over the portable code, using the native
# build's compile commands. Exit status 1 on any finding.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ROOT"
[ -f build/native/compile_commands.json ] || build_native >/dev/null
mapfile -t sources < <(git ls-files 'platform/*.cpp' 'launcher/*.cpp' 'settings/*.cpp' 'window/*.cpp' 'association/*.cpp' |
                       grep -v '^platform/win32/' | grep -v '^launcher/main.cpp$' | grep -v '^launcher/single_instance.cpp$')
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p build/native --quiet 2>&1 |
  { grep -vE '^[0-9]+ warnings? generated|^Suppressed|^Use -header-filter|^$' || true; } >build/tidy.log
if [ -s build/tidy.log ]; then
  cat build/tidy.log
  exit 1
fi
echo "clang-tidy: ${#sources[@]} files clean"
