#!/bin/sh
# Runs one end-to-end scenario: a fresh game folder with the launcher, the
# host game, the kernel and the plugin, then the scenario's steps in it.
# Screenshots and the game's files stay in WORK/SCENARIO.
# Usage: run-e2e.sh SCENARIO WORK LAUNCHER HOSTGAME KERNEL PLUGIN [LOADER WRAPPER]
set -u
scenario=$1 work=$2/$1
e2e_loader=${7:-} e2e_wrapper=${8:-}
here=$(cd "$(dirname "$0")" && pwd)
e2e_expected=$here
rm -rf "$work"
mkdir -p "$work"
cp "$3" "$4" "$5" "$6" "$work/" || exit 1
cd "$work" || exit 1
. "$here/../../tools/wine/finished.sh"
. "$here/e2e_lib.sh"
. "$here/loader_lib.sh"
trap e2e_stop_game EXIT
. "$here/scenarios/$scenario.sh"
echo "ok: $scenario"
