#!/bin/sh
# Fails when a folder includes a header from a folder above it. The folders
# run one way, from the bottom: the SDK headers, the operating system's
# seams, the game's data, the text rules the kernel and the game plugin
# share, the kernel, the backends that implement the kernel's interfaces,
# the DLL's own wiring. The game plugin and the simulated game sit beside
# the kernel and never include it. Tools, tests,
# benchmarks and fuzz targets are on top and may include anything. Inside
# the kernel its folders run one way too.
# Usage: check-layers.sh ROOT
set -u
root=$1

# folder: the folders its files may include
layers='include: quorvel
platform: quorvel platform
gamedata: quorvel platform gamedata
text: quorvel platform gamedata text
kernel: quorvel platform gamedata text kernel
backends: quorvel platform gamedata text kernel backends
dll: quorvel platform gamedata text kernel backends dll
plugin: quorvel platform gamedata text plugin
gamesim: quorvel platform gamedata text gamesim'

# Adds to found every include in a file under folder (no deeper than depth
# says, when it says) of a folder inside prefix other than the allowed ones.
check_folder() {
    folder=$1 allowed=$2 prefix=$3 depth=$4
    [ -d "$root/$folder" ] || return 0
    allowed_pattern=$(printf '%s\n' $allowed | paste -sd '|' -)
    # shellcheck disable=SC2086
    hits=$(find "$root/$folder" $depth -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.rc' \) \
               -exec grep -nHE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$prefix[^\"/]+/" {} + |
           grep -vE "#[[:space:]]*include[[:space:]]*\"$prefix($allowed_pattern)/")
    [ -n "$hits" ] && found="$found$hits
"
    return 0
}

# Inside the kernel the same, one level down: its shared headers (kernel/*.h)
# include none of its folders, then the command system, the console and
# the service, each including only those before it (the order
# kernel/service/kernel.h draws).
kernel_layers='kernel:
kernel/cmdsystem: cmdsystem
kernel/console: cmdsystem console
kernel/service: cmdsystem console service'

found=""
while IFS=: read -r folder allowed; do
    check_folder "$folder" "$allowed" "" ""
done <<END
$layers
END

while IFS=: read -r folder allowed; do
    depth=""
    [ "$folder" = kernel ] && depth="-maxdepth 1"
    check_folder "$folder" "$allowed" kernel/ "$depth"
done <<END
$kernel_layers
END

if [ -n "$found" ]; then
    echo "Includes from a higher folder (each folder includes only the ones below it):"
    printf '%s' "$found" | sed "s|^$root/||"
    exit 1
fi
echo "every include under $root runs downwards"
