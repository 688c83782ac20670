#!/bin/sh
# Fails when C or C++ source under ROOT makes a value cell with braces:
# CvarValue{}, CvarValue x{}, CvarValue x = {} and the like set only the
# union's first member, the 32-bit integer, and leave the rest of a 64-bit
# cell undefined. CvarZero() and the CvarFrom* helpers clear the whole cell.
# Braces handed to the registry where it takes a cell are caught too; a
# braced cell hidden elsewhere (return {};) is beyond a text search.
# Usage: check-zero-cells.sh ROOT
set -u
root=$1

braced_value='CvarValue[[:space:]]*[{]'
braced_declaration='CvarValue[[:space:]]+[A-Za-z_][A-Za-z0-9_]*([[:space:]]*\[[^]]*\])?[[:space:]]*(=[[:space:]]*)?[{]'
braced_argument='(RegisterCvar|SetCvar|AddCvar)[[:space:]]*\(.*[(,][[:space:]]*[{]'
definition='union[[:space:]]+CvarValue[[:space:]]*[{]'
comment='^[^:]*:[0-9]+:[[:space:]]*(//|/[*]|[*])'

found=$(find "$root" \( -name build -o -name .git \) -prune -o -type f \
            \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) \
            -exec grep -nHE "$braced_value|$braced_declaration|$braced_argument" {} + |
        grep -vE "$definition" | grep -vE "$comment")
if [ -n "$found" ]; then
    echo "Value cells made with braces; write CvarZero() or a CvarFrom* helper:"
    echo "$found"
    exit 1
fi
echo "no braced value cells under $root"
