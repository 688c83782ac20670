#!/bin/sh
# The demo without a display of the user's: a player's first minute, typed
# on a private display, and a screenshot of the console over the game.
# Usage: headless.sh GAME_FOLDER SCREENSHOT
set -eu
repo=$(cd "$(dirname "$0")/../.." && pwd)
cd "$1"
. "$repo/tests/e2e/e2e_lib.sh"
trap e2e_stop_game EXIT
e2e_launch
e2e_attach
e2e_open_console
e2e_submit "cmdlist"
if [ -f Parlow.dll ]; then e2e_submit "loadmodule Parlow.dll"; fi
e2e_submit "listobjects"
e2e_submit "setmoney 5000"
e2e_submit "createcar taxi.i3d"
sleep 0.5
e2e_screenshot screenshot.png >/dev/null
cp screenshot.png "$2"
e2e_toggle_console
e2e_quit
echo "The console over the simulated game: $2"
