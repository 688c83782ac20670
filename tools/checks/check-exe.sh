#!/bin/sh
# Checks a 32-bit Quorvel program: i386 code, a program and not a library,
# a console program (so its messages reach the player's console), and
# importing nothing but the named system DLLs.
# Usage: check-exe.sh EXE ALLOWED_DLL...
set -u
exe=$1
shift
allowed=$(echo "$*" | tr 'A-Z' 'a-z')
objdump=i686-w64-mingw32-objdump
. "$(dirname "$0")/module-checks.sh"

read_i386_headers "$exe"
# The file header's characteristics, one word per line after their value.
characteristics=$(echo "$headers" | sed -n '/^Characteristics/,/^$/p')
echo "$characteristics" | grep -q "^[[:space:]]*executable" || fail "$exe is not executable"
echo "$characteristics" | grep -q "^[[:space:]]*DLL" && fail "$exe is a library, not a program"
echo "$headers" | grep -q "^Subsystem.*(Windows CUI)" || fail "$exe is not a console program"

check_imports "$exe" "$headers" "$allowed"

[ "$failed" -eq 0 ] && echo "ok: $exe"
exit "$failed"
