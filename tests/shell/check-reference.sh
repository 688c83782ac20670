#!/bin/sh
# The command reference docs/COMMANDS.md is what the shell generates now:
# the kernel with quorvel.ini's extra commands, and the game plugin loaded
# over a simulated game. After a change, regenerate it with the same line
# and a redirection into docs/COMMANDS.md.
# Usage: check-reference.sh SHELL PARLOW SOURCE_DIR
set -u
shell=$1 parlow=$2 source=$3
"$shell" --no-autoexec --game 0 --options "$source/tests/shell/reference.ini" --reference -e "loadmodule $parlow" |
    diff -u "$source/docs/COMMANDS.md" - || {
    echo "FAIL: docs/COMMANDS.md is not what the registry holds (see tests/shell/check-reference.sh)"
    exit 1
}
echo "ok: docs/COMMANDS.md is the registry's"
