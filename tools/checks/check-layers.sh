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
hostsim: quorvel platform gamedata text hostsim'

found=""
while IFS=: read -r folder allowed; do
    [ -d "$root/$folder" ] || continue
    allowed_pattern=$(printf '%s\n' $allowed | paste -sd '|' -)
    hits=$(find "$root/$folder" -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.rc' \) \
               -exec grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' {} + |
           grep -vE "#[[:space:]]*include[[:space:]]*\"($allowed_pattern)/")
    [ -n "$hits" ] && found="$found$hits
"
done <<END
$layers
END

# Inside the kernel the same, one level down: its shared headers (kernel/*.h)
# include none of its folders, then the command system, the console and
# the host, each including only those before it (the order kernel/host/kernel.h
# draws).
kernel_layers='kernel:
kernel/cmdsystem: cmdsystem
kernel/console: cmdsystem console
kernel/host: cmdsystem console host'

while IFS=: read -r folder allowed; do
    [ -d "$root/$folder" ] || continue
    depth=""
    [ "$folder" = kernel ] && depth="-maxdepth 1"
    allowed_pattern=$(printf '%s\n' $allowed | paste -sd '|' -)
    # shellcheck disable=SC2086
    hits=$(find "$root/$folder" $depth -type f \( -name '*.cpp' -o -name '*.h' \) \
               -exec grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"kernel/[^"/]+/' {} + |
           grep -vE "#[[:space:]]*include[[:space:]]*\"kernel/($allowed_pattern)/")
    [ -n "$hits" ] && found="$found$hits
"
done <<END
$kernel_layers
END

if [ -n "$found" ]; then
    echo "Includes from a higher folder (each folder includes only the ones below it):"
    printf '%s' "$found" | sed "s|^$root/||"
    exit 1
fi
echo "every include under $root runs downwards"
