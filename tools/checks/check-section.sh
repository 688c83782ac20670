#!/bin/sh
# Checks that a Windows module has the named section with the given size, and
# that it is shared, writable and zero-filled: allocated, with no bytes in
# the file, not read-only, not code.
# Usage: check-section.sh MODULE SECTION SIZE
set -u
module=$1 section=$2 size=$3
line=$(i686-w64-mingw32-objdump -h "$module" | grep -A1 " $section ") || { echo "FAIL: $module has no $section section"; exit 1; }
echo "$line"
. "$(dirname "$0")/module-checks.sh"
actual=$(echo "$line" | awk 'NR == 1 { print $3 }')
[ "$((0x$actual))" -eq "$size" ] || fail "$section is $((0x$actual)) bytes, not $size"
flags=$(echo "$line" | sed -n 2p)
for wanted in ALLOC SHARED; do
    echo "$flags" | grep -qw "$wanted" || fail "$section is not $wanted"
done
for unwanted in CONTENTS READONLY CODE; do
    echo "$flags" | grep -qw "$unwanted" && fail "$section is $unwanted"
done
exit $failed
