#!/bin/sh
# The runtime benchmark's runs, inside a wine session (tools/wine/session.sh):
# one line per run on standard output, "KERNEL CONFIGURATION ROUND FPS
# CPU_MS_PER_FRAME WALL_MS_PER_FRAME", tab-separated; progress on standard
# error.
# Usage: runtime-rounds.sh WORK ROUNDS SECONDS
set -eu
# The harness's messages go to standard error, the runs' lines to 3.
exec 3>&1 1>&2
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$1 rounds=$2 seconds=$3
. "$repo/tools/wine/finished.sh"
. "$repo/tests/e2e/e2e_lib.sh"
ticks_per_second=$(getconf CLK_TCK)
# Where the open console shows its background: right of the text's lines.
e2e_console_x=1000

# A full screen of text: more lines than the console shows, each 119
# characters in twelve words.
full_screen() {
    for line in $(seq 80); do
        printf 'echo "%03dabcdef' "$line"
        for _ in $(seq 11); do printf ' abcdefghi'; done
        printf '"\n'
    done
}

# The CPU time, in clock ticks, of the game's process and of this session's
# wine server (the one whose environment names this prefix).
cpu_ticks() {
    pids="$(e2e_game_processes)"
    for pid in $(pgrep wineserver); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && pids="$pids $pid"
    done
    # shellcheck disable=SC2086
    for pid in $pids; do cat "/proc/$pid/stat"; done 2>/dev/null |
        sed 's/^.*) //' | awk '{ ticks += $12 + $13 } END { print ticks + 0 }'
}

now() { date +%s.%N; }

# Sets result to the frame rate, CPU time and wall time per frame over the
# measuring seconds.
measure() {
    # The wait leaves the frame count it last read in frames.
    e2e_wait_frames 10
    frames_before=$frames ticks_before=$(cpu_ticks) time_before=$(now)
    sleep "$seconds"
    e2e_wait_for "the game's title" e2e_read_frames
    ticks_after=$(cpu_ticks) time_after=$(now)
    result=$(awk -v f="$((frames - frames_before))" -v t="$((ticks_after - ticks_before))" -v hz="$ticks_per_second" \
        -v s0="$time_before" -v s1="$time_after" 'BEGIN {
            if (f <= 0) { print "no frames"; exit 1 }
            printf "%.2f\t%.3f\t%.3f\n", f / (s1 - s0), t * 1000 / hz / f, (s1 - s0) * 1000 / f }')
}

# One run of a configuration in a game folder: the game started, brought to
# the configuration, measured and stopped.
run() {
    kernel=$1 configuration=$2 round=$3
    cd "$work/$kernel"
    e2e_game_path="Z:$(printf '%s' "$PWD" | tr / '\\')\\quorvel-hostgame.exe"
    case "$configuration" in
    alone) "$wine" "$e2e_game_path" </dev/null >/dev/null 2>&1 & ;;
    *)
        : >autoexec.cfg
        case "$configuration" in full | scrolling) full_screen >autoexec.cfg ;; esac
        [ "$configuration" = scrolling ] && echo "loadmodule scrolling_plugin.dll" >>autoexec.cfg
        e2e_launch
        ;;
    esac
    e2e_attach
    [ "$configuration" = alone ] || [ "$configuration" = closed ] || e2e_open_console
    measure
    e2e_stop_game
    e2e_wait_for "the host game to exit" e2e_game_ended
    line=$(printf '%s\t%s\t%s\t%s' "$kernel" "$configuration" "$round" "$result")
    echo "$line"
    echo "$line" >&3
}

kernels=new
[ -d "$work/base" ] && kernels="base new"
for round in $(seq "$rounds"); do
    run alone alone "$round"
    for configuration in closed open full scrolling; do
        for kernel in $kernels; do run "$kernel" "$configuration" "$round"; done
    done
done
