#!/bin/sh
# make demo: the console over the simulated game, under wine64. On the
# user's display when there is one; otherwise on a private display, where it
# types a few commands itself and takes a screenshot.
# Usage: demo.sh BUILD (the win64 build folder)
set -eu
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
game=$repo/build/demo/game
rm -rf "$game"
mkdir -p "$game"
cp "$build/bin/quorvel-launch.exe" "$build/bin/quorvel-hostgame.exe" "$build/bin/Zelkor.dll" "$game/"
if [ -f "$build/bin/Parlow.dll" ]; then cp "$build/bin/Parlow.dll" "$game/"; fi
# A windowed game's console is as large as the display: keep it to the game's
# window, as a player would in autoexec.cfg.
printf 'con_width 1024\ncon_height 708\n' >"$game/autoexec.cfg"

if [ -n "${DISPLAY:-}" ]; then
    QUORVEL_DISPLAY=existing sh "$repo/tools/wine/session.sh" sh "$repo/tools/demo/on-display.sh" "$game"
else
    sh "$repo/tools/wine/session.sh" sh "$repo/tools/demo/headless.sh" "$game" "$repo/build/demo/screenshot.png"
fi
