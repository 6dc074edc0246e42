#!/usr/bin/env bash
# The Debian package, checked as a distribution would check it: lintian
# without errors, the desktop entry and the metainfo valid, and the package
# installed with its dependencies into a fresh Debian 12 root, where the
# program starts and runs an example key script.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/package.sh" >/dev/null
deb="$(ls "$root"/build/package/fermentalyskopie_*_amd64.deb)"
echo "== $(basename "$deb"): $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends Recommends

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "== desktop-file-validate, appstreamcli"
desktop-file-validate "$root/data/de.fermentalyskopie.Fermentalyskopie.desktop"
appstreamcli validate --no-net "$root/data/de.fermentalyskopie.Fermentalyskopie.metainfo.xml"

echo "== installed into a fresh Debian 12"
chroot_dir="$root/build/package/root"
cleanup() {
    umount "$chroot_dir/proc" 2>/dev/null || true
    rm -rf "$chroot_dir"
}
trap cleanup EXIT
cleanup
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
debootstrap --variant=minbase bookworm "$chroot_dir" "$mirror" >"$root/build/package/debootstrap.log"
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
mount -t proc proc "$chroot_dir/proc"
cp "$deb" "$chroot_dir/tmp/"
chroot "$chroot_dir" apt-get update -qq
DEBIAN_FRONTEND=noninteractive chroot "$chroot_dir" \
    apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >/dev/null
chroot "$chroot_dir" fermentalyskopie --version
# The window module is found where it was installed and its libraries are
# all there: without a display the program gets as far as looking for one.
if chroot "$chroot_dir" ldd /usr/lib/fermentalyskopie/fermentalyskopie-window.so | grep "not found"; then
    exit 1
fi
set +e
message="$(chroot "$chroot_dir" env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=de_DE.UTF-8 fermentalyskopie 2>&1)"
set -e
echo "$message"
case "$message" in
    *"kein Bildschirm"*) ;;
    *) echo "the window module was not loaded" >&2; exit 1 ;;
esac
chroot "$chroot_dir" sh -c 'mkdir -p /tmp/run && cd /tmp/run &&
    fermentalyskopie --play /usr/share/doc/fermentalyskopie/examples/hefe.keys --snapshots out &&
    test -s out/readout.png && test -s hefe.hfe && echo "example script ran: $(ls out | tr "\n" " ")" &&
    fermentalyskopie report hefe.hfe --out bericht.pdf && test "$(head -c 5 bericht.pdf)" = "%PDF-" &&
    echo "report module and fonts found: bericht.pdf $(stat -c %s bericht.pdf) bytes"'
