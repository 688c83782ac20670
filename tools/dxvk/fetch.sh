#!/bin/sh
# Fetches what the game needs to draw through DXVK, the Direct3D 8 that Proton
# and the Steam Deck use, under wine: DXVK's d3d8.dll and d3d9.dll (Debian
# 13's Windows DLLs, pinned and checked by their checksum), and a software
# Vulkan driver new enough for it (lavapipe from bookworm-backports, with the
# libdrm it needs). Nothing is installed: the files go to DEST/ARCH, with an
# ICD file there that names the driver (VK_ICD_FILENAMES), so the system's
# own Vulkan drivers stay as they are. Does nothing when already done.
# Usage: fetch.sh DEST [x86_64|i386]
set -eu

arch=${2:-x86_64}
dest=$1/$arch
dxvk_version=2.6+ds-1
case "$arch" in
x86_64)
    dxvk_package=dxvk-wine64 deb_arch=amd64 dxvk_dir=wine64 lib_dir=x86_64-linux-gnu
    dxvk_sha256=815dc6d20536f60a60e3e8d8696ce06560f52e4afe073ad11bd612090231b630
    ;;
i386)
    dxvk_package=dxvk-wine32 deb_arch=i386 dxvk_dir=wine32 lib_dir=i386-linux-gnu
    dxvk_sha256=4857ecb0d4fd33ff069b4c20ac92caca39fd94879fd4f343aeb839379c868319
    ;;
*)
    echo "fetch.sh: no DXVK for '$arch'" >&2
    exit 2
    ;;
esac

[ -f "$dest/lvp_icd.json" ] && exit 0

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
. "$(dirname "$0")/../apt/backports.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # apt fetches as its own user

deb=${dxvk_package}_${dxvk_version}_$deb_arch.deb
curl -sSf -o "$work/$deb" "$(debian_mirror)/pool/main/d/dxvk/$(printf %s "$deb" | sed 's/+/%2B/')"
echo "$dxvk_sha256  $work/$deb" | sha256sum -c --quiet - || {
    echo "fetch.sh: $deb is not the DXVK it should be" >&2
    exit 1
}

add_backports
(cd "$work" && download_packages "mesa-vulkan-drivers:$deb_arch/bookworm-backports" "libdrm2:$deb_arch/bookworm-backports")
for package in "$work"/*.deb; do dpkg-deb -x "$package" "$work/root"; done

mkdir -p "$dest/lavapipe"
cp "$work/root/usr/lib/dxvk/$dxvk_dir/d3d8.dll.so" "$dest/d3d8.dll"
cp "$work/root/usr/lib/dxvk/$dxvk_dir/d3d9.dll.so" "$dest/d3d9.dll"
cp -P "$work/root/usr/lib/$lib_dir/libvulkan_lvp.so" "$work/root/usr/lib/$lib_dir"/libdrm.so.2* "$dest/lavapipe/"
icd=$(ls "$work/root/usr/share/vulkan/icd.d"/lvp_icd*.json | head -n 1)
sed "s|\"library_path\": *\"[^\"]*\"|\"library_path\": \"$(cd "$dest/lavapipe" && pwd)/libvulkan_lvp.so\"|" "$icd" >"$dest/lvp_icd.json.new"
mv "$dest/lvp_icd.json.new" "$dest/lvp_icd.json"
echo "DXVK $dxvk_version and lavapipe $(dpkg-deb -f "$work"/mesa-vulkan-drivers_*.deb Version) in $dest"
