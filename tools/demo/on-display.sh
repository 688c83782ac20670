#!/bin/sh
# The demo on the user's own display: runs until the game's window closes.
# Usage: on-display.sh GAME_FOLDER
set -eu
cd "$1"
echo "Quorvel demo: the key left of 1 opens and closes the console; try cmdlist, loadmodule Parlow.dll,"
echo "listobjects, setmoney 5000, createcar taxi.i3d. Escape (with the console closed) or closing the window quits."
"$WINELOADER" quorvel-launch.exe quorvel-hostgame.exe
# The launcher returns once the kernel is in; the game runs on.
while pgrep -f '\\quorvel-hostgame\.exe' >/dev/null; do sleep 1; done
