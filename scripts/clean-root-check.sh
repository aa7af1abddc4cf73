#!/usr/bin/env bash
# The check a newcomer makes: the committed project, and ../shared beside it, in a minimal
# Debian 12 root with nothing else installed, running CI's command there as root, then the demo.
# It shows whether the scripts install everything they run. Needs root (debootstrap, chroot,
# mounts) and the network to Debian's packages; it takes a while (the root installs the
# toolchains and builds everything from scratch).
#
#   scripts/clean-root-check.sh [DIR]     (default: build/clean-root; emptied first)
#
# The project is copied with `git archive HEAD` (what is committed, without .git, as from a
# downloaded archive), or, without git, file by file less build/. It lands at /work/main in
# the root, ../shared at /work/shared. The run's output goes to DIR.log as well; the root is
# kept for a look afterwards and emptied by the next check. Exit status: that of the run.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ROOT"

root=$(realpath -m "${1:-$ROOT/build/clean-root}")
log_file=$root.log
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "clean-root-check: run as root (debootstrap, chroot, mount)" >&2; exit 2; }

# Every mount below the root, deepest first; nothing is left mounted, however the run ends.
unmount_all() {
  local mount_point
  while read -r mount_point; do
    umount -l "$mount_point" 2>/dev/null || true
  done < <(awk -v root="$root" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/mounts | sort -r)
}
trap unmount_all EXIT

unmount_all
if [ -e "$root" ]; then
  log "Removing the previous root $root"
  rm -rf --one-file-system "$root"
fi

PACKAGES=(debootstrap)
ensure_packages
started=$(date +%s)
log "A minimal Debian 12 root in $root (debootstrap --variant=minbase bookworm)"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
  tail -20 "$root.debootstrap.log" >&2
  exit 1
}

log "Copying the project to /work/main and ../shared to /work/shared"
mkdir -p "$root/work/main"
if command -v git >/dev/null && git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$ROOT" archive --format=tar HEAD | tar -x -C "$root/work/main"
else
  tar -C "$ROOT" --exclude=./build -cf - . | tar -x -C "$root/work/main"
fi
if [ -d "$ROOT/../shared" ]; then
  cp -a "$ROOT/../shared" "$root/work/shared"
fi

mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys"
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

log "Running CI's command, then the demo, in the root (output also in $log_file)"
status=0
# A clean environment, as on a new machine: nothing of this shell's (display, Wine, paths) leaks in.
chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" CI=true \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /work/main && bash .ci/run && bash scripts/demo.sh' </dev/null 2>&1 | tee "$log_file" || status=$?
minutes=$((($(date +%s) - started + 30) / 60))
if [ "$status" -eq 0 ]; then
  log "The clean root passed in about $minutes min"
else
  log "The clean root FAILED (status $status) after about $minutes min; see $log_file"
fi
exit "$status"
