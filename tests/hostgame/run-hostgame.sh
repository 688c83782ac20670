#!/bin/sh
# Runs quorvel-hostgame as a player would: the world it dumps at the end,
# pixels of its last frame (ground, markers, a car's heading, the text,
# also at another size after device resets), and one line on standard
# error with a non-zero exit for each bad argument.
# Usage: run-hostgame.sh HOSTGAME EXPECTED_DIR WORK_DIR [RUNNER]
# EXPECTED_DIR holds WORLD-VERSION.dump, as the Linux simulated game dumps
# that world; RUNNER, when given, runs the program (wine64).
set -u
hostgame=$1
expected=$2
work=$3
runner=${4:-}
. "$(dirname "$0")/../../tools/wine/finished.sh"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
cd "$work" || exit 1
rm -rf hostgame-run && mkdir hostgame-run && cd hostgame-run || exit 1

# Standard error as the program wrote it: without the carriage returns of
# Windows' text mode, and without the "Killed" line that 32-bit wine may add
# when wineserver ends a slow exit.
run() {
    # shellcheck disable=SC2086
    $runner "$hostgame" "$@" >out.txt 2>err.raw
    status=$?
    wine_own_lines err.raw >err.txt
    wine_finished "$status" err.txt && return 0
    return $status
}

while read -r version world; do
    run --version "$version" --world "$world" --frames 30 --world-dump world.dump
    status=$?
    if [ "$status" -ne 0 ]; then
        fail "$world world, version $version: exited with $status: $(cat err.txt)"
    elif ! cmp -s world.dump "$expected/$world-$version.dump"; then
        fail "$world world, version $version: the dump differs from $world-$version.dump"
        diff -u "$expected/$world-$version.dump" world.dump
    fi
done <<END
0 default
1 default
2 default
2 empty
END

# The BMP's little-endian number of size bytes at offset.
number() { od -An -tu"$3" -j"$2" -N"$3" "$1" | tr -d ' '; }
# The pixel at x, y (from the top) as rrggbb: rows bottom up, blue first.
pixel() {
    width=$(number "$1" 18 4) height=$(number "$1" 22 4)
    row=$(((width * 3 + 3) / 4 * 4))
    od -An -tx1 -j$((54 + (height - 1 - $3) * row + $2 * 3)) -N3 "$1" | awk '{ print $3 $2 $1 }'
}
run --version 1 --frames 30 --screenshot default.bmp || fail "the default screenshot: exited with $status: $(cat err.txt)"
run --version 1 --frames 30 --size 640x480 --reset-every 5 --screenshot reset.bmp ||
    fail "640x480, a reset every 5 frames: exited with $status: $(cat err.txt)"
size=$(number reset.bmp 18 4)x$(number reset.bmp 22 4)
[ "$size" = 640x480 ] || fail "after resets the back buffer is $size, not 640x480"
while read -r file x y colour what; do
    [ -f "$file" ] || continue
    seen=$(pixel "$file" "$x" "$y")
    [ "$seen" = "$colour" ] || fail "$file at $x,$y ($what) is $seen, not $colour"
done <<END
default.bmp 1000 700 1e4620 the ground
default.bmp 435 307 ffd200 the player at 100 200
default.bmp 451 307 50b4ff the actor at 110 200
default.bmp 735 150 e63228 the base of the car at 300 300
default.bmp 750 150 1e4620 beside the tip of that car, facing +x
default.bmp 9 9 ffffff the first block of VERSION
reset.bmp 620 460 1e4620 the ground
reset.bmp 272 192 ffd200 the player at 100 200
END

while IFS='|' read -r arguments message; do
    # shellcheck disable=SC2086
    run $arguments
    status=$?
    lines=$(wc -l <err.txt)
    if [ "$status" -eq 0 ] || [ "$lines" -ne 1 ] || [ "$(cat err.txt)" != "quorvel-hostgame: $message" ]; then
        fail "'$arguments': exit $status, standard error: $(cat err.txt)"
    fi
done <<END
--version 3|bad value '3' for --version
--world moon|bad value 'moon' for --world
--size 1024|bad value '1024' for --size
--size 0x768|bad value '0x768' for --size
--size 1024x768x|bad value '1024x768x' for --size
--frames 0|bad value '0' for --frames
--frames -5|bad value '-5' for --frames
--frames 4294967297|bad value '4294967297' for --frames
--size 4294967297x600|bad value '4294967297x600' for --size
--size 1024x+768|bad value '1024x+768' for --size
--reset-every 99999999999999999999|bad value '99999999999999999999' for --reset-every
--reset-every x|bad value 'x' for --reset-every
--frame-pause 10001|bad value '10001' for --frame-pause
--frame-pause -1|bad value '-1' for --frame-pause
--frames|missing value after --frames
--colour red|unknown argument '--colour'
--screenshot shot.bmp|--screenshot needs --frames: it shows the last frame
--frames 1 --world-dump no-such-directory/world.dump|cannot write the world dump to no-such-directory/world.dump
END

[ "$failed" -eq 0 ] && echo "ok: quorvel-hostgame" && cd .. && rm -rf hostgame-run
exit "$failed"
