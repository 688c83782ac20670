#!/bin/sh
# Checks a 32-bit Quorvel DLL: it is i386 code, exports each named function by
# its plain name, imports nothing but system DLLs, and holds none of the
# named classes (the stand-ins of tests and tools): a class linked in leaves
# its name in the symbol table or in its run-time type information.
# Usage: check-dll.sh DLL EXPORT... [--absent CLASS...]
set -u
dll=$1
shift
exports_wanted=""
absent=""
while [ $# -gt 0 ] && [ "$1" != "--absent" ]; do exports_wanted="$exports_wanted $1"; shift; done
[ $# -gt 0 ] && shift && absent="$*"
objdump=i686-w64-mingw32-objdump
. "$(dirname "$0")/module-checks.sh"

headers=$($objdump -p "$dll") || { echo "FAIL: cannot read $dll"; exit 1; }

echo "$headers" | grep -q "file format pei-i386" || fail "$dll is not a 32-bit Windows DLL"

# The export table lists "[ordinal] name" lines after "[Ordinal/Name Pointer] Table".
exports=$(echo "$headers" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p')
for name in $exports_wanted; do
    echo "$exports" | grep -Eq "\] $name\$" || fail "$dll does not export $name by its plain name"
done

# Mangled names and type names spell a class as its length and its name.
for class in $absent; do
    if grep -aq "[0-9]$class" "$dll"; then fail "$dll contains $class"; fi
done

system_dlls="kernel32.dll user32.dll gdi32.dll msvcrt.dll advapi32.dll ole32.dll oleaut32.dll
windowscodecs.dll d3d8.dll dinput8.dll"
check_imports "$dll" "$headers" "$system_dlls"

[ "$failed" -eq 0 ] && echo "ok: $dll"
exit "$failed"
