#!/bin/sh
# Runs quorvel-shell on each scenario's input and compares everything it
# writes with the scenario's expected text.
# Usage: run-scenarios.sh SHELL SCENARIO_DIR WORK_DIR
# A scenario is NAME.in (standard input) and NAME.expected; NAME.args, when
# present, holds extra arguments, where @SCENARIOS@ stands for SCENARIO_DIR.
# The shell runs in WORK_DIR, where the test plugins are, and must exit 0.
set -u
shell=$1
scenarios=$2
work=$3
passed=0
failed=0
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
for input in "$scenarios"/*.in; do
    name=$(basename "$input" .in)
    args=""
    [ -f "$scenarios/$name.args" ] && args=$(sed "s|@SCENARIOS@|$scenarios|g" "$scenarios/$name.args")
    # shellcheck disable=SC2086
    (cd "$work" && "$shell" --no-autoexec $args <"$input" >"$actual" 2>&1)
    status=$?
    [ "$status" -eq 0 ] || echo "$name: quorvel-shell exited with $status"
    if diff -u "$scenarios/$name.expected" "$actual" && [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
    else
        echo "FAILED: $name"
        failed=$((failed + 1))
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
