#!/usr/bin/env bash
# Installs the package with apt into a fresh Debian 12 tree made by
# debootstrap, starts the installed window program there and draws the
# gallery with the installed zelva-render, compared pixel for pixel. Needs
# root (or sudo), debootstrap and a connection to Debian's archive.
# Usage: bash packaging/install-into-debian.sh PACKAGE.deb
#   MIRROR=http://deb.debian.org/debian   the archive debootstrap and apt use
#   KEEP_TREE=1                           leave the Debian tree for a look
set -euo pipefail
cd "$(dirname "$0")/.."
package=$1
mirror=${MIRROR:-http://deb.debian.org/debian}
[ -f "$package" ] || { echo "install-into-debian: $package: no such file" >&2; exit 1; }

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-into-debian: run as root or install sudo" >&2; exit 1; }
  as_root=(sudo)
fi
step() { echo "== $*"; }

tree=$(mktemp -d /tmp/zelva-debian.XXXXXX)
cleanup() {
  for mount in "$tree/proc" "$tree/dev"; do
    mountpoint -q "$mount" && "${as_root[@]}" umount -l "$mount"
  done
  if [ -n "${KEEP_TREE:-}" ]; then echo "the tree is kept in $tree"; else "${as_root[@]}" rm -rf "$tree"; fi
}
trap cleanup EXIT

step "a fresh Debian 12 in $tree"
"${as_root[@]}" debootstrap --variant=minbase bookworm "$tree" "$mirror" >"$tree.log" 2>&1 ||
  { tail -20 "$tree.log"; exit 1; }
rm -f "$tree.log"
"${as_root[@]}" chmod 755 "$tree"  # apt's download user must reach the tree's folders
"${as_root[@]}" mount -t proc proc "$tree/proc"
"${as_root[@]}" mount --bind /dev "$tree/dev"
"${as_root[@]}" cp /etc/resolv.conf "$tree/etc/resolv.conf"
"${as_root[@]}" cp "$package" "$tree/tmp/zelva.deb"

step "installing the package with apt"
in_tree() { "${as_root[@]}" chroot "$tree" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
in_tree apt-get update -q
in_tree env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends /tmp/zelva.deb

step "drawing the gallery with the installed zelva-render"
in_tree zelva --version
in_tree sh -c 'mkdir -p /tmp/gallery && for script in /usr/share/doc/zelva/examples/[0-9]*.txt; do
  zelva-render "$script" "/tmp/gallery/$(basename "$script" .txt).png" || exit 1; done'
# The window program starts from the installed files (off screen: no display
# here) and keeps running until it is stopped.
status=0
in_tree env QT_QPA_PLATFORM=offscreen timeout 5 zelva /usr/share/doc/zelva/examples/04-star.txt || status=$?
[ "$status" = 124 ] || { echo "FAIL: the installed zelva ended with status $status"; exit 1; }
for expected in examples/pictures/[0-9]*.png; do
  drawn=$tree/tmp/gallery/$(basename "$expected")
  differences=$(compare -metric AE "$drawn" "$expected" null: 2>&1) || true
  [ "$differences" = 0 ] ||
    { echo "FAIL: the installed zelva-render drew $(basename "$expected" .png) differently ($differences pixels)"; exit 1; }
done
echo "PASS: the package installs into a fresh Debian 12 and its zelva-render draws the gallery exactly"
