#!/bin/sh
# The player's manual is one text in two places: README.md's block after
# "<!-- manual -->" and INSTALL.txt from "Using the console" up to "Wine
# (Linux)". Fails, with the difference, when they part.
# Usage: check-manual.sh ROOT
set -u
root=$1
install=$(mktemp) readme=$(mktemp)
trap 'rm -f "$install" "$readme"' EXIT
sed -n '/^Using the console$/,/^Wine (Linux)$/p' "$root/tools/dist/INSTALL.txt" | sed '$d' >"$install"
awk '/^<!-- manual -->$/ { found = 1; next }
     found && /^```text$/ { inside = 1; next }
     inside && /^```$/ { exit }
     inside { print }' "$root/README.md" >"$readme"
[ -s "$install" ] || { echo "FAIL: INSTALL.txt has no \"Using the console\" part"; exit 1; }
diff -u "$install" "$readme" || {
    echo "FAIL: README.md's manual is not INSTALL.txt's (copy INSTALL.txt's part into the block)"
    exit 1
}
echo "ok: README.md and INSTALL.txt hold the same manual"
