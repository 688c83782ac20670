#!/bin/sh
# Packs the Release build of the win32 product (build/dist) into
# dist/quorvel-VERSION-win32.zip, then unpacks the archive into a scratch
# directory and runs the DLL checks on what it holds.
# Usage: tools/dist/make-dist.sh   (after cmake --build --preset dist)
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/dist"
here="$root/tools/dist"
checks="$root/tools/checks"

# The one place the version is written is the kernel's "version" cvar.
version=$(sed -n 's/.*"Quorvel v\([0-9][0-9.]*\) x86".*/\1/p' "$root/kernel/cmdsystem/builtins.cpp")
[ -n "$version" ] || { echo "make-dist: no version in kernel/cmdsystem/builtins.cpp" >&2; exit 1; }
name="quorvel-$version-win32"

for tool in zip unzip; do
    command -v "$tool" >/dev/null || { echo "make-dist: $tool is missing (apt-get install zip unzip)" >&2; exit 1; }
done

stage=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-dist.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/example" "$stage/$name/include"
cp "$build/bin/Zelkor.dll" "$build/bin/Parlow.dll" "$build/bin/loader/d3d8.dll" "$build/bin/quorvel-launch.exe" \
    "$build/bin/quorvel-hostgame.exe" "$here/autoexec.cfg" "$stage/$name/"
sed "s/@VERSION@/$version/" "$here/INSTALL.txt" >"$stage/$name/INSTALL.txt"
cp -r "$root/include/quorvel" "$stage/$name/include/"
cp "$here/example/hello.cpp" "$here/example/hello.def" "$stage/$name/example/"
# Windows readers expect CR LF in the texts.
for text in INSTALL.txt autoexec.cfg; do sed -i 's/$/\r/' "$stage/$name/$text"; done

mkdir -p "$root/dist"
archive="$root/dist/$name.zip"
rm -f "$archive"
(cd "$stage" && zip -q -r -X "$archive" "$name")

# What a player unpacks is what gets checked.
mkdir "$stage/unpacked"
unzip -q "$archive" -d "$stage/unpacked"
unpacked="$stage/unpacked/$name"
failed=0
sh "$checks/check-dll.sh" "$unpacked/Zelkor.dll" SetHookInfo VFormatMessage \
    --absent NullGraphicsDevice FixedGlyphRasteriser ScriptedKeyboard SettableTickCount MemoryTexture || failed=1
sh "$checks/check-section.sh" "$unpacked/Zelkor.dll" .VKLT 12 || failed=1
sh "$checks/check-exe.sh" "$unpacked/quorvel-launch.exe" kernel32.dll user32.dll msvcrt.dll || failed=1
sh "$checks/check-stand-in.sh" "$unpacked/d3d8.dll" D3D8GetSWInfo@1 DebugSetMute@2 Direct3DCreate8@3 \
    ValidatePixelShader@4 ValidateVertexShader@5 Direct3D8EnableMaximizedWindowedModeShim \
    --imports kernel32.dll user32.dll msvcrt.dll || failed=1
sh "$checks/check-version.sh" "$unpacked/d3d8.dll" 1.0.200.1 "Quorvel Loader" Quorvel || failed=1
sh "$checks/check-game-image.sh" "$unpacked/quorvel-hostgame.exe" || failed=1
sh "$checks/check-resource.sh" "$unpacked/Zelkor.dll" 10 104 "$root/platform/fallback_image.png" || failed=1
sh "$checks/check-dll.sh" "$unpacked/Parlow.dll" SCGetVersion SCLoadModule SCUnloadModule \
    --absent NullGraphicsDevice FixedGlyphRasteriser ScriptedKeyboard SettableTickCount CmdSystem CConsole || failed=1
sh "$checks/check-version.sh" "$unpacked/Parlow.dll" 1.2.100.1 "Parlow Plugin" || failed=1
for dll in Zelkor.dll Parlow.dll d3d8.dll quorvel-launch.exe quorvel-hostgame.exe; do
    if i686-w64-mingw32-objdump -h "$unpacked/$dll" | grep -q '\.debug'; then
        echo "FAIL: $dll has debug sections"
        failed=1
    fi
done
[ "$failed" -eq 0 ] || { rm -f "$archive"; echo "make-dist: checks failed, no archive" >&2; exit 1; }

echo "$archive:"
unzip -l "$archive" | sed -n '4,$p'
