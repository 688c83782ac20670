#!/bin/sh
# Checks a 32-bit DLL that stands in for a system DLL under its name: it is
# i386 code, exports each function by the system DLL's name and ordinal
# (NAME@ORDINAL, or NAME alone where the system's ordinal is not known), and
# imports nothing but the named system DLLs (never the one it stands in for).
# Usage: check-stand-in.sh DLL NAME[@ORDINAL]... --imports ALLOWED_DLL...
set -u
dll=$1
shift
wanted=""
while [ $# -gt 0 ] && [ "$1" != "--imports" ]; do wanted="$wanted $1"; shift; done
[ $# -gt 0 ] && shift
allowed=$(echo "$*" | tr 'A-Z' 'a-z')
objdump=i686-w64-mingw32-objdump
. "$(dirname "$0")/module-checks.sh"

read_i386_headers "$dll"

# "[n] NAME" lines name the export at ordinal base + n.
base=$(echo "$headers" | sed -n 's/^Export Address Table -- Ordinal Base \([0-9]*\)$/\1/p')
exports=$(echo "$headers" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p')
for export in $wanted; do
    name=${export%@*} ordinal=${export#*@}
    index=$(echo "$exports" | sed -n "s/^[[:space:]]*\[ *\([0-9]*\)\] $name\$/\1/p")
    if [ -z "$index" ]; then
        fail "$dll does not export $name by its plain name"
    elif [ "$ordinal" != "$name" ] && [ $((base + index)) -ne "$ordinal" ]; then
        fail "$dll exports $name at ordinal $((base + index)), not $ordinal"
    fi
done

check_imports "$dll" "$headers" "$allowed"

[ "$failed" -eq 0 ] && echo "ok: $dll"
exit "$failed"
