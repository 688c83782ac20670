#!/bin/sh
# Runs quorvel-shell on each scenario's input and compares everything it
# writes with the scenario's expected text.
# Usage: run-scenarios.sh SHELL SCENARIO_DIR WORK_DIR PLUGIN_SUFFIX [RUNNER]
# PLUGIN_SUFFIX is the file suffix of the test plugins on the shell's
# platform: ".so", or ".dll" where "./NAME.so" in a scenario stands for
# "NAME.dll". RUNNER, when given, runs the shell (wine64, qemu-i386).
# A scenario is NAME.in (standard input) and NAME.expected; NAME.args, when
# present, holds extra arguments; @SCENARIOS@ stands for SCENARIO_DIR there
# and in NAME.in;
# NAME.dump, when present, is the simulated game's world as the shell must
# dump it at the end (the arguments then name a --game).
# The shell runs in WORK_DIR, where the test plugins are, and must exit 0.
# Files a scenario writes there are named NAME.* (the world dump too): they
# are removed before it runs, and after it when it passes.
set -u
. "$(dirname "$0")/../../tools/wine/finished.sh"
shell=$1
scenarios=$2
work=$3
plugin_suffix=$4
runner=${5:-}
passed=0
failed=0
actual=$(mktemp)
input=$(mktemp)
expected=$(mktemp)
trap 'rm -f "$actual" "$input" "$expected"' EXIT

# The plugins' file names on the platform the shell runs on.
plugin_files="s|\./\([A-Za-z0-9_]*\)\.so|\1$plugin_suffix|g"
[ "$plugin_suffix" = .so ] && plugin_files=""
localise() {
    sed -e "s|@SCENARIOS@|$scenarios|g" -e "$plugin_files" "$1"
}
for scenario in "$scenarios"/*.in; do
    name=$(basename "$scenario" .in)
    localise "$scenario" >"$input"
    localise "$scenarios/$name.expected" >"$expected"
    args=""
    [ -f "$scenarios/$name.args" ] && args=$(sed "s|@SCENARIOS@|$scenarios|g" "$scenarios/$name.args")
    world="$name.world"
    rm -f "$work/$name".*
    [ -f "$scenarios/$name.dump" ] && args="$args --world-dump $world"
    # shellcheck disable=SC2086
    (cd "$work" && $runner "$shell" --no-autoexec $args <"$input" >"$actual" 2>&1)
    status=$?
    # Killed by wineserver as it left, the shell finished if all it had to
    # write came out: the comparison decides.
    [ "$status" -eq 137 ] && wine_drop_killed "$actual" && status=0
    [ "$status" -eq 0 ] || echo "$name: quorvel-shell exited with $status"
    dumped=0
    if [ -f "$scenarios/$name.dump" ]; then
        tr -d '\r' <"$work/$world" | diff -u "$scenarios/$name.dump" - || dumped=1
    fi
    if diff -u "$expected" "$actual" && [ "$status" -eq 0 ] && [ "$dumped" -eq 0 ]; then
        passed=$((passed + 1))
        rm -f "$work/$name".*
    else
        echo "FAILED: $name"
        failed=$((failed + 1))
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
