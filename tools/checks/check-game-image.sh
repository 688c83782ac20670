#!/bin/sh
# Checks that a 32-bit Windows program claims the game's image range with
# its own image: it loads only at its base (64 KB aligned, no dynamic base),
# and its first section, right after the headers, is uninitialised,
# writable, executable memory that covers 0x00400000 to 0x00700000, where
# the next section starts.
# Usage: check-game-image.sh EXE
set -u
exe=$1
objdump=i686-w64-mingw32-objdump
. "$(dirname "$0")/module-checks.sh"

headers=$($objdump -p "$exe") && sections=$($objdump -h "$exe") || { echo "FAIL: cannot read $exe"; exit 1; }
field() { echo "$headers" | awk -v name="$1" '$1 == name { print $2; exit }'; }

base=$((0x$(field ImageBase)))
[ $((base % 0x10000)) -eq 0 ] || fail "$exe has an image base that is not 64 KB aligned"
[ $((0x$(field DllCharacteristics) & 0x40)) -eq 0 ] || fail "$exe may be moved from its base (dynamic base)"

# "IDX NAME SIZE VMA LMA OFFSET ALIGN", then a line of flags.
set -- $(echo "$sections" | awk '$1 == "0" { print $2, $3, $4; getline; print; exit }')
[ $# -ge 3 ] || { echo "FAIL: $exe has no sections"; exit 1; }
name=$1 start=$((0x$3)) end=$((0x$3 + 0x$2))
shift 3
flags="$*"
[ "$start" -eq $((base + 0x1000)) ] || fail "$name does not follow the headers"
[ "$start" -le $((0x400000)) ] && [ "$end" -eq $((0x700000)) ] || fail "$name does not cover 0x00400000 to 0x00700000"
case "$flags" in *CONTENTS*) fail "$name has bytes in the file" ;; esac
case "$flags" in *READONLY*) fail "$name is not writable" ;; esac
case "$flags" in *CODE*) ;; *) fail "$name is not executable" ;; esac
next=$(echo "$sections" | awk '$1 == "1" { print $4; exit }')
[ $((0x$next)) -eq $((0x700000)) ] || fail "the code and data do not start at 0x00700000"

[ "$failed" -eq 0 ] && echo "ok: $exe holds the game's image range in $name"
exit "$failed"
