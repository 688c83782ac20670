#!/bin/sh
# Checks the version resource of a Windows DLL: file and product version
# (the fixed part, VS_FIXEDFILEINFO) and the file description text.
# Usage: check-version.sh DLL MAJOR.MINOR.PATCH.BUILD DESCRIPTION [PRODUCT]
# With PRODUCT, also that the product name is exactly that.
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

# Texts as UTF-16, as version resources hold them.
utf16() { printf '%s' "$1" | od -An -v -tx1 | tr -s ' \n' '  ' | sed 's/^ //; s/ $//; s/\([0-9a-f][0-9a-f]\)/\1 00/g'; }
case "$hex" in *"$(utf16 "$description")"*) ;; *) fail "$dll does not describe itself as \"$description\"" ;; esac
# A value follows its key's terminating zero, padded to four bytes.
if [ -n "$product" ]; then
    key="$(utf16 ProductName) 00 00" value="$(utf16 "$product") 00 00"
    case "$hex" in *"$key $value"* | *"$key 00 00 $value"*) ;; *) fail "$dll does not name its product \"$product\"" ;; esac
fi
echo "ok: $dll is version $version, \"$description\"${product:+, product \"$product\"}"
