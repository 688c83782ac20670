#!/bin/sh
# Packs the Release build of the win32 product (build/dist) into
# dist/quorvel-VERSION-win32.zip, its symbols split off into
# dist/quorvel-VERSION-win32-symbols.zip, then unpacks the archive into a
# scratch directory and runs the DLL checks on what it holds. The archive's
# sdk/ folder is the kit for plugin authors.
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
binaries="Zelkor.dll Parlow.dll d3d8.dll quorvel-launch.exe quorvel-hostgame.exe quorvel-shell.exe"
mkdir -p "$stage/$name/sdk/include" "$stage/symbols/$name-symbols"
cp "$build/bin/Zelkor.dll" "$build/bin/Parlow.dll" "$build/bin/loader/d3d8.dll" "$build/bin/quorvel-launch.exe" \
    "$build/bin/quorvel-hostgame.exe" "$build/bin/quorvel-shell.exe" "$here/autoexec.cfg" "$here/quorvel.ini" \
    "$root/THIRD-PARTY-NOTICES.txt" "$stage/$name/"
cp "$root/LICENSE" "$stage/$name/LICENSE.txt"
cp "$root/docs/COMMANDS.md" "$stage/$name/COMMANDS.md"
# The symbols go to an archive of their own, each binary keeping a debug
# link to its file there, so a crash log's module+offset can be read.
for binary in $binaries; do
    i686-w64-mingw32-objcopy --only-keep-debug "$stage/$name/$binary" "$stage/symbols/$name-symbols/$binary.debug"
    (cd "$stage/symbols/$name-symbols" &&
        i686-w64-mingw32-objcopy --strip-all --add-gnu-debuglink="$binary.debug" "$stage/$name/$binary")
done
sed "s/@VERSION@/$version/" "$here/INSTALL.txt" >"$stage/$name/INSTALL.txt"
cp -r "$root/include/quorvel" "$stage/$name/sdk/include/"
cp -r "$here/sdk/example" "$here/sdk/README.txt" "$stage/$name/sdk/"
# Windows readers expect CR LF in the texts.
for text in INSTALL.txt autoexec.cfg quorvel.ini LICENSE.txt THIRD-PARTY-NOTICES.txt COMMANDS.md sdk/README.txt; do sed -i 's/$/\r/' "$stage/$name/$text"; done

mkdir -p "$root/dist"
archive="$root/dist/$name.zip"
symbols="$root/dist/$name-symbols.zip"
rm -f "$archive" "$symbols"
(cd "$stage" && zip -q -r -X "$archive" "$name")
(cd "$stage/symbols" && zip -q -r -X "$symbols" "$name-symbols")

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
for binary in $binaries; do
    if i686-w64-mingw32-objdump -h "$unpacked/$binary" | grep -q '\.debug_'; then
        echo "FAIL: $binary has debug sections"
        failed=1
    fi
    if ! i686-w64-mingw32-objdump -h "$stage/symbols/$name-symbols/$binary.debug" | grep -q '\.debug_info'; then
        echo "FAIL: $binary.debug holds no debugging information"
        failed=1
    fi
done
[ "$failed" -eq 0 ] || { rm -f "$archive" "$symbols"; echo "make-dist: checks failed, no archive" >&2; exit 1; }

echo "$archive:"
unzip -l "$archive" | sed -n '4,$p'
echo "$symbols:"
unzip -l "$symbols" | sed -n '4,$p'
