#!/bin/sh
# Cases of finished.sh's judgement of a wine run's exit: a kill as the
# program leaves (137) passes only on the output of a finished program.
set -u
. "$(dirname "$0")/finished.sh"
. "$(dirname "$0")/../checks/cases.sh"

# expect VERDICT STATUS OUTPUT [PATTERN]: OUTPUT is printf's format.
expect() {
    verdict=$1 status=$2
    # shellcheck disable=SC2059
    printf "$3" >"$work/out"
    if wine_finished "$status" "$work/out" ${4:+"$4"}; then result=finished; else result=failed; fi
    verdict "$verdict" "$result" "status $status, output '$3', pattern '${4:-}'"
}

expect finished 0 'anything\r\n' '^done$'
expect failed 1 ''
expect failed 124 ''
expect finished 137 ''
expect finished 137 'Killed\n'
expect failed 137 'err:module:import_dll cannot load\r\n'
expect finished 137 'first\r\ndone\r\n' '^done$'
expect finished 137 'first\r\ndone\r\nKilled\n' '^done$'
expect failed 137 'first\r\n' '^done$'
expect failed 137 'done\r\nmore\r\n' '^done$'

# Dropping the kill's line keeps the program's own bytes.
printf 'one\r\nKilled\ntwo\r\n' >"$work/raw"
wine_drop_killed "$work/raw"
verdict 'one\r\ntwo\r\n' "$(od -An -c "$work/raw" | tr -d ' \n')" "wine_drop_killed"

finish
