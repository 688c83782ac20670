#!/bin/sh
# Checks that a 32-bit Windows DLL carries a resource of the given numeric
# type and id whose bytes are exactly those of a file.
# Usage: check-resource.sh DLL TYPE ID FILE   (e.g. 10 for RT_RCDATA)
set -u
dll=$1 type=$2 id=$3 file=$4
objdump=i686-w64-mingw32-objdump
fail() { echo "FAIL: $*"; exit 1; }

headers=$($objdump -p "$dll") || fail "cannot read $dll"

# The resource tree lists type entries, under each its name entries, under
# those language entries and a leaf with the data's address and size; deeper
# levels are indented further.
leaf=$(echo "$headers" | awk -v type="$(printf '0x%06x,' "$type")" -v id="$(printf '0x%06x,' "$id")" '
    /Entry: ID:/ {
        column = index($0, "Entry:")
        if (typeColumn == 0 || column <= typeColumn) { typeColumn = column; inType = ($4 == type); inName = 0 }
        else if (nameColumn == 0 || column <= nameColumn) { nameColumn = column; inName = inType && ($4 == id) }
    }
    /Leaf:/ && inName && !found { print $4, $6; found = 1 }')
[ -n "$leaf" ] || fail "$dll has no resource $id of type $type"
rva=$(echo "$leaf" | cut -d' ' -f1 | tr -d ,)
size=$(echo "$leaf" | cut -d' ' -f2 | tr -d ,)

# From the data's address to its place in the file, through the .rsrc section.
image_base=$(echo "$headers" | awk '$1 == "ImageBase" { print $2 }')
section=$($objdump -h "$dll" | awk '$2 == ".rsrc" { print $4, $6 }')
[ -n "$section" ] || fail "$dll has no .rsrc section"
vma=$(echo "$section" | cut -d' ' -f1)
file_offset=$(echo "$section" | cut -d' ' -f2)
offset=$((0x$file_offset + rva - (0x$vma - 0x$image_base)))

bytes() { od -An -v -tx1 "$@" | tr -s ' \n' '  '; }
[ "$(bytes -j "$offset" -N "$((size))" "$dll")" = "$(bytes "$file")" ] ||
    fail "resource $id of type $type in $dll differs from $file"
echo "ok: $dll carries $file as resource $id of type $type"
