# Sourced: the wine settings of one prefix, by WINEARCH: win64 (the default,
# wine64) or win32 (32-bit wine; under qemu-i386 where the machine cannot run
# 32-bit code). Each architecture has its prefix in its build tree.
quorvel_repo=$(cd "$(dirname "$0")/../.." && pwd)
export WINEARCH="${WINEARCH:-win64}"
case "$WINEARCH" in
win64) export WINELOADER=/usr/lib/wine/wine64 ;;
win32)
    export WINELOADER=/usr/lib/wine/wine
    # llvmpipe draws in the calling thread: with its render threads, emulated,
    # the launcher took 32 to 34 s to measure Present, without them 22 to 26.
    export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
    ;;
*) echo "WINEARCH must be win64 or win32, not $WINEARCH" >&2; exit 2 ;;
esac
export WINEPREFIX="${WINEPREFIX:-$quorvel_repo/build/$WINEARCH/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
