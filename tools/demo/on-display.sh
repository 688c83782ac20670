#!/bin/sh
# The demo on the user's own display: runs until the game's window closes.
# Usage: on-display.sh GAME_FOLDER
set -eu
repo=$(cd "$(dirname "$0")/../.." && pwd)
cd "$1"
. "$repo/tools/wine/finished.sh"
. "$repo/tests/e2e/e2e_lib.sh"
echo "Quorvel demo: the key left of 1 opens and closes the console; try cmdlist, loadmodule Parlow.dll,"
echo "listobjects, setmoney 5000, createcar taxi.i3d. Escape (with the console closed) or closing the window quits."
e2e_launch
# The launcher returns once the kernel is in; the game runs on.
while [ -n "$(e2e_game_processes)" ]; do sleep 1; done
