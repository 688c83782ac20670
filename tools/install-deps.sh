#!/bin/sh
# Installs, with apt, the packages the builds and tests need that are not there yet,
# and any further packages named as arguments (make dist: zip unzip).
set -eu

packages="cmake ninja-build g++ googletest libbenchmark-dev libpng-dev libjpeg-dev
clang libclang-rt-dev lld llvm
g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-i686-dev mingw-w64-x86-64-dev
binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
wine64 xvfb xdotool imagemagick python3 libgl1-mesa-dri libglx-mesa0 fonts-liberation
libvulkan1 mesa-vulkan-drivers curl
g++-multilib qemu-user libpng-dev:i386 libjpeg-dev:i386
wine32:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386
$*"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive
# The linux32 build's libpng and libjpeg, and 32-bit wine, come from Debian's
# i386 archive.
case "$missing" in
*:i386*)
    dpkg --print-foreign-architectures | grep -qx i386 || $sudo_cmd dpkg --add-architecture i386
    ;;
esac
$sudo_cmd apt-get update -qq
# shellcheck disable=SC2086
$sudo_cmd apt-get install -y -qq $missing
