#!/bin/sh
# Runs a command inside one wine session: the prefix made once and reused,
# one Xvfb display and one persistent wineserver, both stopped at the end.
# WINEARCH=win32 makes it a 32-bit session (wine-env.sh), win64 by default.
set -u
. "$(dirname "$0")/wine-env.sh"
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
# Written once per prefix, prefixes made before these settings included.
# Wine has no Courier New, the console's font: its metric twin stands in.
# A program that crashes ends with its backtrace on standard error instead
# of a dialog that would wait for a click no test gives.
configured="$WINEPREFIX/quorvel-settings-2"
if [ ! -f "$configured" ]; then
    "$WINELOADER" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v 'Courier New' /t REG_SZ /d 'Liberation Mono' /f >/dev/null 2>&1 &&
    "$WINELOADER" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 &&
        touch "$configured"
fi
# Start wine's background services now, detached from our output: started
# by the first test they would inherit its stdout and keep ctest waiting.
"$WINELOADER" wineboot >/dev/null 2>&1 </dev/null
"$@"
status=$?
exit "$status"
