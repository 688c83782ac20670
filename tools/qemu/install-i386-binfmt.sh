#!/bin/sh
# Lets a machine whose kernel cannot run 32-bit x86 programs run them, 32-bit
# Wine included, through qemu-i386 registered with binfmt_misc. Debian 12's
# qemu-user 7.2 cannot run 32-bit Wine (it takes MAP_FIXED_NOREPLACE as a
# hint), so qemu-i386 comes from bookworm-backports' qemu-user, whose binaries
# are static: only that one file is unpacked, the installed qemu-user stays.
# Does nothing where 32-bit programs run natively, or when already done.
set -eu

name=quorvel-i386
binfmt=/proc/sys/fs/binfmt_misc
qemu=/usr/local/lib/quorvel/qemu-i386
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
. "$(dirname "$0")/../apt/backports.sh"

[ -f "$binfmt/$name" ] && grep -qx enabled "$binfmt/$name" && exit 0

# Native: a trivial 32-bit program runs, and no emulator registered for
# such programs ran it.
runs_natively() {
    probe_dir=$(mktemp -d)
    echo 'int main(void) { return 0; }' > "$probe_dir/probe.c"
    status=1
    if gcc -m32 "$probe_dir/probe.c" -o "$probe_dir/probe" 2>/dev/null && "$probe_dir/probe" 2>/dev/null; then
        grep -qs 'interpreter .*qemu-i386' "$binfmt"/* || status=0
    fi
    rm -rf "$probe_dir"
    return "$status"
}
runs_natively && exit 0

install_qemu() {
    add_backports
    work=$(mktemp -d)
    chmod 755 "$work"  # apt fetches as its own user
    (cd "$work" && download_packages qemu-user/bookworm-backports)
    dpkg-deb -x "$work"/qemu-user_*.deb "$work/root"
    $sudo_cmd install -D -m 755 "$work/root/usr/bin/qemu-i386" "$qemu"
    rm -rf "$work"
}

[ -x "$qemu" ] || install_qemu
"$qemu" --version | head -n 1

[ -f "$binfmt/register" ] || $sudo_cmd mount -t binfmt_misc binfmt_misc "$binfmt"
[ -f "$binfmt/$name" ] && printf -- '-1' | $sudo_cmd tee "$binfmt/$name" >/dev/null
# i386 ELF executables and shared objects; F opens qemu-i386 now, so the
# registration holds in every mount namespace, C and O keep set-uid programs
# and unreadable binaries working. The newest registration wins over an
# older one for the same programs (qemu-user-binfmt's 7.2).
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
printf ':%s:M::%s:%s:%s:OCF' "$name" "$magic" "$mask" "$qemu" | $sudo_cmd tee "$binfmt/register" >/dev/null
echo "32-bit x86 programs now run through $qemu"
