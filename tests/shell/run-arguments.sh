#!/bin/sh
# Runs quorvel-shell with arguments it must refuse: each run exits 2 before
# it reads any input, saying why on standard error, then the usage.
# Usage: run-arguments.sh SHELL [RUNNER]
# RUNNER, when given, runs the shell (wine64, qemu-i386).
set -u
shell=$1
runner=${2:-}
failed=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT

while IFS='|' read -r arguments message; do
    # shellcheck disable=SC2086
    $runner "$shell" $arguments </dev/null >/dev/null 2>"$err"
    status=$?
    first=$(tr -d '\r' <"$err" | sed -n 1p)
    second=$(tr -d '\r' <"$err" | sed -n 2p)
    if [ "$status" -ne 2 ] || [ "$first" != "quorvel-shell: $message" ] || [ "${second#Usage: quorvel-shell }" = "$second" ]; then
        echo "FAILED: '$arguments': exit $status, standard error:"
        cat "$err"
        failed=1
    fi
done <<END
--mode 4294967297x600|unknown or incomplete argument '--mode'
--mode 1024x4294967297|unknown or incomplete argument '--mode'
--mode -1x768|unknown or incomplete argument '--mode'
--mode 16385x768|unknown or incomplete argument '--mode'
--mode 0x768|unknown or incomplete argument '--mode'
--mode 1024x|unknown or incomplete argument '--mode'
--mode 1024x768x|unknown or incomplete argument '--mode'
--game 3|unknown or incomplete argument '--game'
END

[ "$failed" -eq 0 ] && echo "ok: the shell refuses bad arguments"
exit "$failed"
