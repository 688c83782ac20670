#!/bin/sh
# The demo without a display of the user's: a player's first minute, typed
# on a private display, and a screenshot of the console over the game. It
# then checks that every command arrived as typed, from the console's dump
# and the game's world dump, and stops naming the first one that did not.
# Usage: headless.sh GAME_FOLDER SCREENSHOT
set -eu
repo=$(cd "$(dirname "$0")/../.." && pwd)
cd "$1"
. "$repo/tools/wine/finished.sh"
. "$repo/tests/e2e/e2e_lib.sh"
trap e2e_stop_game EXIT

# Stops, naming command, unless file has (or with "no", lacks) line.
expect() {
    command=$1 file=$2 wanted=$3 line=$4
    found=yes
    tr -d '\r' <"$file" 2>/dev/null | grep -qxF -- "$line" || found=no
    [ "$found" = "$wanted" ] && return 0
    [ "$wanted" = yes ] && what="has no line" || what="has the line"
    echo "make demo: '$command' did not arrive as typed: $file $what '$line' (screenshot: $screenshot)"
    exit 1
}

screenshot=$2
rm -f console.txt world.dump
e2e_launch --world-dump world.dump
e2e_attach
e2e_open_console
e2e_submit "cmdlist"
e2e_submit "loadmodule Parlow.dll"
e2e_submit "listobjects"
e2e_submit "setmoney 5000"
e2e_submit "createcar taxi.i3d"
e2e_submit "condump console.txt"
# The dump comes after every command before it: then the next frames show
# what they did.
for _ in $(seq 60); do [ -f console.txt ] && break; sleep 0.5; done
sleep 1
e2e_screenshot screenshot.png >/dev/null
cp screenshot.png "$screenshot"
e2e_toggle_console
e2e_quit

[ -f console.txt ] || { echo "make demo: 'condump console.txt' did not arrive: no console.txt (screenshot: $screenshot)"; exit 1; }
expect "cmdlist" console.txt yes "  cmdlist - Lists all commands"
# Without the plugin the console knows no listobjects.
expect "loadmodule Parlow.dll" console.txt no "Cmd/Cvar not found! (listobjects)"
expect "listobjects" console.txt yes " 6 Object(s)"
expect "setmoney 5000" world.dump yes "money 5000"
expect "createcar taxi.i3d" world.dump yes 'call loadmodel "taxi.i3d"'
echo "The console over the simulated game, every command arrived: $screenshot"
