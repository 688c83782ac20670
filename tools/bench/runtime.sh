#!/bin/sh
# make bench-runtime: what the console costs inside the real runtime. The
# host game runs under wine64 on a private display in five configurations:
# alone, with the console closed, open and empty, open over a full screen of
# text, and with that text scrolling in every frame. Each run is measured for
# BENCH_SECONDS (10) once the game has settled: frames from the game's title,
# CPU time of the game's process and of its wine server. Rounds (BENCH_ROUNDS,
# 3) take the configurations in turn; the table gives medians.
# Usage: runtime.sh BUILD [BASELINE]   (win64 build folders; the kernel of
# BASELINE, when given, is measured beside BUILD's in every round)
set -eu
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
baseline=${2:+$(cd "$2" && pwd)}
work=$repo/build/bench-runtime
rm -rf "$work"
mkdir -p "$work"

# A game folder: the game, and for a kernel's runs the launcher, the kernel
# and the benchmark's plugin.
make_folder() {
    mkdir -p "$work/$1"
    cp "$build/bin/quorvel-hostgame.exe" "$work/$1/"
    [ -n "${2:-}" ] || return 0
    cp "$build/bin/quorvel-launch.exe" "$build/bin/bench/scrolling_plugin.dll" "$work/$1/"
    cp "$2/bin/Zelkor.dll" "$work/$1/"
}

make_folder alone
make_folder new "$build"
[ -z "$baseline" ] || make_folder base "$baseline"
sh "$repo/tools/wine/session.sh" sh "$repo/tools/bench/runtime-rounds.sh" "$work" "${BENCH_ROUNDS:-3}" \
    "${BENCH_SECONDS:-10}" >"$work/runs.tsv"
python3 "$repo/tools/bench/runtime_table.py" "$work/runs.tsv"
