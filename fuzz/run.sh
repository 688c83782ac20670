#!/bin/sh
# Runs every fuzz target of build/fuzz for SECONDS seconds each, one after
# another, over its seed corpus with its dictionary; prints the executions
# and the findings of each. Exits non-zero when any target found something.
#
#   fuzz/run.sh [--smoke] SECONDS [TARGET...]
#
# New inputs go to build/fuzz/corpus/TARGET, never into the tree's seeds;
# with --smoke they are thrown away, so each run starts from the seeds alone;
# a finding is kept as build/fuzz/findings/TARGET/crash-* (or leak-, oom-,
# timeout-) and can be replayed by passing that file to the target.
set -u

smoke=false
if [ "${1:-}" = "--smoke" ]; then
    smoke=true
    shift
fi
seconds=${1:?seconds per target}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
targets=${*:-"execute exec_file console_text console_keys background_image key_script position_file alias_file options_file"}

failed=0
for target in $targets; do
    program="$build/fuzz/${target}_fuzzer"
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    # The targets write files as they run (condump, scripts): each runs in
    # a scratch directory of its own, removed afterwards.
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-fuzz-$target.XXXXXX")
    if $smoke; then corpus="$scratch/corpus"; fi
    mkdir -p "$corpus" "$findings"
    log="$build/findings/$target.log"
    (cd "$scratch" && TMPDIR="$scratch" "$program" \
        -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -dict="$root/fuzz/$target.dict" -artifact_prefix="$findings/" \
        "$corpus" "$root/fuzz/corpus/$target") >"$log" 2>&1
    status=$?
    rm -rf "$scratch"

    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
    finding=$(sed -n 's/^artifact_prefix=.*; Test unit written to //p' "$log" | tail -n 1)
    if [ "$status" -eq 0 ]; then
        echo "$target: ${runs:-?} execs (${speed:-?}/s), ${coverage:-cov: ?}, no findings"
    else
        failed=1
        echo "$target: ${runs:-?} execs, FINDING (exit $status): ${finding:-see $log}"
        grep -m 3 -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | sed 's/^/    /'
    fi
done
exit $failed
