#!/bin/sh
# Checks the version resource of a Windows DLL: file and product version
# (the fixed part, VS_FIXEDFILEINFO), the file description text and, when
# given, the product name.
# Usage: check-version.sh DLL MAJOR.MINOR.PATCH.BUILD DESCRIPTION [PRODUCT]
set -u
dll=$1 version=$2 description=$3 product=${4:-}
fail() { echo "FAIL: $*"; exit 1; }

hex=$(od -An -v -tx1 "$dll" | tr -s ' \n' '  ') || fail "cannot read $dll"
# Four little-endian 16-bit parts: the high word's two halves, then the low's.
le16() { printf '%02x %02x' $(($1 & 255)) $(($1 >> 8)); }
IFS=. read -r major minor patch build <<END
$version
END
pair="$(le16 "$minor") $(le16 "$major") $(le16 "$build") $(le16 "$patch")"
# Signature 0xFEEF04BD, structure version 1.0, file version, product version.
fixed="bd 04 ef fe 00 00 01 00 $pair $pair"
case "$hex" in *"$fixed"*) ;; *) fail "$dll does not carry file and product version $version" ;; esac

# Whole texts as UTF-16 with their terminating zero, as version resources
# hold them: a product name is not found inside a longer description.
utf16() { printf '%s' "$1" | od -An -v -tx1 | tr -s ' \n' '  ' | sed 's/^ //; s/ $//; s/\([0-9a-f][0-9a-f]\)/\1 00/g; s/$/ 00 00/'; }
case "$hex" in *"$(utf16 "$description")"*) ;; *) fail "$dll does not describe itself as \"$description\"" ;; esac
if [ -n "$product" ]; then
    case "$hex" in *"$(utf16 "$product")"*) ;; *) fail "$dll does not name its product \"$product\"" ;; esac
fi
echo "ok: $dll is version $version, \"$description\""
