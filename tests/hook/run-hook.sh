#!/bin/sh
# Runs the hook host in one mode under wine, in a fresh folder with the
# holder and the kernel beside it; the folder stays in WORK/MODE.
# Usage: run-hook.sh MODE WORK HOST HOLDER KERNEL
set -u
mode=$1 work=$2/$1
rm -rf "$work"
mkdir -p "$work"
cp "$3" "$4" "$5" "$work/" || exit 1
cd "$work" || exit 1
. "$(dirname "$0")/../../tools/wine/finished.sh"
# The host exits as the game does, with the kernel still loaded.
timeout 150 "${WINELOADER:-/usr/lib/wine/wine64}" "./$(basename "$3")" "$mode" >out.raw 2>&1
status=$?
tr -d '\r' <out.raw
[ "$status" -ne 124 ] || { echo "FAIL: hook_host $mode did not exit within 150 s"; exit 1; }
wine_finished "$status" out.raw '^every check held$' || { echo "FAIL: hook_host $mode exited with $status"; exit 1; }
echo "ok: $mode"
