#!/bin/sh
# Runs a command inside one wine session: the prefix made once and reused,
# one Xvfb display and one persistent wineserver, both stopped at the end.
set -u
repo=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX="${WINEPREFIX:-$repo/build/win64/wineprefix}"
export WINELOADER=/usr/lib/wine/wine64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wineserver=/usr/lib/wine/wineserver

# A private Xvfb display, unless QUORVEL_DISPLAY=existing keeps the user's.
xvfb_pid=""
if [ "${QUORVEL_DISPLAY:-}" != existing ]; then
    display=99
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
        display=$((display + 1))
    done
    # The host game's default window with its title bar: a windowed game's
    # console is as large as the display, and shows whole in the window.
    Xvfb ":$display" -screen 0 1024x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display"
fi

stop() {
    "$wineserver" -k >/dev/null 2>&1
    [ -z "$xvfb_pid" ] && return
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
}
trap stop EXIT INT TERM

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    echo "Creating the wine prefix in $WINEPREFIX"
    "$WINELOADER" wineboot -i >/dev/null 2>&1
    "$wineserver" -w
fi
"$wineserver" -p
# Wine has no Courier New, the console's font: its metric twin stands in.
# Written once per prefix, prefixes made before this one included.
substituted="$WINEPREFIX/quorvel-font-substitutes"
if [ ! -f "$substituted" ]; then
    "$WINELOADER" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v 'Courier New' /t REG_SZ /d 'Liberation Mono' /f >/dev/null 2>&1 && touch "$substituted"
fi
# Start wine's background services now, detached from our output: started
# by the first test they would inherit its stdout and keep ctest waiting.
"$WINELOADER" wineboot >/dev/null 2>&1 </dev/null
"$@"
status=$?
exit "$status"
