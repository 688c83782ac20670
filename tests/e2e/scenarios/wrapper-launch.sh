# The launcher on a game whose folder holds another wrapper as d3d8.dll:
# it must measure Present there, at the wrapper's own Present (found by its
# symbol), not in the system's runtime; then a console line on it.
cp "$e2e_wrapper" d3d8.dll
printed=$("$wine" quorvel-launch.exe --print-offset quorvel-hostgame.exe | tr -d '\r')
address=$(x86_64-w64-mingw32-nm d3d8.dll | awk '$3 ~ /^_?WrapperPresent(@20)?$/ { print $1; exit }')
base=$(x86_64-w64-mingw32-objdump -p d3d8.dll | awk '$1 == "ImageBase" { print $2 }')
[ -n "$address" ] && [ -n "$base" ] || e2e_fail "cannot find WrapperPresent in the wrapper"
folder=$(printf '%s' "$e2e_game_path" | sed 's/quorvel-hostgame\.exe$//')
expected=$(printf 'Present is at %sd3d8.dll+0x%X' "$folder" $((0x$address - 0x$base)))
[ "$printed" = "$expected" ] || e2e_fail "the launcher printed '$printed', not '$expected'"
. "$here/scenarios/console-line.sh"
