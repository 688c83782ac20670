#!/bin/sh
# Runs the test game under wine64 with the loader as its d3d8.dll (the
# folder's copy before wine's own), one fresh folder per case, named after
# it (one with a name the ANSI code page cannot spell). Each case
# must leave the game running on to its end with Direct3D 8, put the lines
# it names in quorvel-loader.log and no others, and show the game what it
# names: where the device's Present lies, whether the kernel came and what
# its record holds.
# Usage: run-loader-tests.sh LOADER KERNEL WRAPPER GAME WORK_DIR RUNNER
set -u
loader=$1 kernel=$2 wrapper=$3 game=$4 work=$5 runner=$6
export WINEDLLOVERRIDES="d3d8=n,b;${WINEDLLOVERRIDES:-}"
passed=0
failed=0
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }
rm -rf "$work"

# Where the loader logs when the game's folder cannot be written.
fallback_log=$(echo "${WINEPREFIX:-$HOME/.wine}"/drive_c/users/*/AppData/Local)/Quorvel/quorvel-loader.log

# Files beside the game and the loader: kernel (Zelkor.dll), wrapper
# (wrapper.dll), subwrapper (sub/wrapper.dll), notkernel (the wrapper as
# Zelkor.dll), chain:NAME (the chain file naming NAME), bomchain:NAME (the
# same in Notepad's UTF-8 with a byte-order mark, blanks around the name),
# longchain (a chain file too long for one name), dirchain (a folder in the
# chain file's place), logblocked (a folder in the log's place, so the log
# goes to the fallback), nodevice (the wrapper makes no device), by-name
# (the wrapper loads its next runtime as d3d8.dll: the loader again),
# per-device (the wrapper gives each device a method table of its own),
# system-first (the game loads the system's d3d8.dll, then the folder's by
# its path), tool (the program is not the game: it lays out no world).
# A case's settings for the wrapper and the game go with it.
clear_settings() {
    unset QUORVEL_WRAPPER_FAIL QUORVEL_WRAPPER_NEXT QUORVEL_WRAPPER_TABLE QUORVEL_GAME_SYSTEM_FIRST QUORVEL_GAME_TOOL
}
set_up() {
    mkdir -p "$1" && cp "$loader" "$1/d3d8.dll" && cp "$game" "$1/game.exe" || return 1
    clear_settings
    log_file="$1/quorvel-loader.log"
    rm -f "$fallback_log"
    for file in $2; do
        case $file in
        kernel) cp "$kernel" "$1/Zelkor.dll" ;;
        wrapper) cp "$wrapper" "$1/wrapper.dll" ;;
        subwrapper) mkdir "$1/sub" && cp "$wrapper" "$1/sub/wrapper.dll" ;;
        notkernel) cp "$wrapper" "$1/Zelkor.dll" ;;
        chain:*) printf '%s\r\n' "${file#chain:}" >"$1/quorvel-chain.txt" ;;
        bomchain:*) printf '\357\273\277 \t%s \t\r\n' "${file#bomchain:}" >"$1/quorvel-chain.txt" ;;
        longchain) head -c 5000 /dev/zero | tr '\0' x >"$1/quorvel-chain.txt" ;;
        dirchain) mkdir "$1/quorvel-chain.txt" ;;
        logblocked) mkdir "$1/quorvel-loader.log" && log_file=$fallback_log ;;
        nodevice) export QUORVEL_WRAPPER_FAIL=device ;;
        by-name) export QUORVEL_WRAPPER_NEXT=by-name ;;
        per-device) export QUORVEL_WRAPPER_TABLE=per-device ;;
        system-first) export QUORVEL_GAME_SYSTEM_FIRST=1 ;;
        tool) export QUORVEL_GAME_TOOL=1 ;;
        esac
    done
}

# Fails unless file has exactly the lines given, each holding its text.
expect_lines() {
    file=$1
    shift
    actual=$(tr -d '\r' <"$file" | wc -l)
    [ "$actual" -eq $# ] || { echo "$file has $actual lines, not $#:"; cat "$file"; return 1; }
    line=1
    for text in "$@"; do
        tr -d '\r' <"$file" | sed -n "${line}p" | grep -qF -- "$text" || {
            echo "line $line of $file does not hold '$text':"
            cat "$file"
            return 1
        }
        line=$((line + 1))
    done
}

# case | files | the log's lines, # between them | the game's lines
while IFS='|' read -r name files log report; do
    folder="$work/$name"
    set_up "$folder" "$files" || { fail "$name: cannot set up $folder"; continue; }
    (cd "$folder" && timeout 60 $runner game.exe </dev/null >report.txt 2>/dev/null)
    status=$?
    # A game killed as it leaves (137) has finished if its whole report came
    # out, since its output is flushed only at its end: the report's check
    # decides. The kill's "Killed" goes to standard error, not the report.
    [ "$status" -eq 137 ] && status=0
    # The loader's own offset, as the log names it, is what the record must hold.
    offset=$(tr -d '\r' <"$log_file" 2>/dev/null | sed -n 's/.* through d3d8\.dll+\(0x[0-9A-F]*\)$/\1/p')
    report=$(printf '%s' "$report" | sed "s/@OFFSET@/${offset:-none}/")
    oldifs=$IFS
    IFS='#'
    # shellcheck disable=SC2086
    if [ "$status" -ne 0 ]; then
        fail "$name: the game exited $status"
    elif ! expect_lines "$log_file" $log || ! expect_lines "$folder/report.txt" $report; then
        fail "$name"
    else
        passed=$((passed + 1))
    fi
    IFS=$oldifs
done <<'END'
system|kernel|Zelkor.dll loaded; Present of C:\windows\system32\d3d8.dll through d3d8.dll+0x|direct3d yes#device yes#present in d3d8.dll#kernel arrived#record offset @OFFSET@#record process this one
chained|kernel wrapper chain:wrapper.dll|\wrapper.dll through d3d8.dll+0x|direct3d yes#device yes#present in d3d8.dll#kernel arrived#record offset @OFFSET@#record process this one
kernel-missing||\Zelkor.dll (copy Zelkor.dll beside the game's d3d8.dll); the game goes on without the console|direct3d yes#device yes#present in another module#kernel missing
not-kernel|notkernel|has no SetHookInfo export: it is not the Quorvel kernel Zelkor.dll; the game goes on without the console|direct3d yes#device yes#present in another module#kernel missing
next-missing|kernel chain:absent.dll|the DLL quorvel-chain.txt names cannot be used, so the system's d3d8.dll runs: cannot load the next Direct3D 8 runtime #Zelkor.dll loaded; Present of C:\windows\system32\d3d8.dll|direct3d yes#device yes#present in d3d8.dll#kernel arrived#record offset @OFFSET@#record process this one
itself|kernel chain:d3d8.dll|\d3d8.dll is this loader itself#Zelkor.dll loaded; Present of C:\windows\system32\d3d8.dll|direct3d yes#device yes#present in d3d8.dll#kernel arrived#record offset @OFFSET@#record process this one
no-device|kernel wrapper chain:wrapper.dll nodevice|cannot create a Direct3D 8 device to find Present (0x8876086A): the game will not run either; check the display driver; the game goes on without the console|direct3d yes#device no#kernel missing
not-direct3d|kernel chain:C:\windows\system32\kernel32.dll|names cannot be used, so the system's d3d8.dll runs: C:\windows\system32\kernel32.dll has no Direct3DCreate8: it is not a Direct3D 8 runtime#Zelkor.dll loaded; Present of C:\windows\system32\d3d8.dll|direct3d yes#device yes#present in d3d8.dll#kernel arrived#record offset @OFFSET@#record process this one
cycle|kernel wrapper chain:wrapper.dll by-name|the next runtime calls Direct3DCreate8 of d3d8.dll, which is this loader: those calls go to the system's d3d8.dll#\wrapper.dll through d3d8.dll+0x|direct3d yes#device yes#present in d3d8.dll#kernel arrived#record offset @OFFSET@#record process this one
chain-bom|kernel wrapper bomchain:wrapper.dll|\chain-bom\wrapper.dll through d3d8.dll+0x|direct3d yes#device yes#present in d3d8.dll#kernel arrived#record offset @OFFSET@#record process this one
chain-folder|kernel subwrapper chain:sub\wrapper.dll|\chain-folder\sub\wrapper.dll through d3d8.dll+0x|direct3d yes#device yes#present in d3d8.dll#kernel arrived#record offset @OFFSET@#record process this one
chain-long|kernel longchain|quorvel-chain.txt is longer than 4096 bytes: it holds one line, a DLL's name, so the system's d3d8.dll runs#Zelkor.dll loaded; Present of C:\windows\system32\d3d8.dll|direct3d yes#device yes#present in d3d8.dll#kernel arrived#record offset @OFFSET@#record process this one
chain-folder-itself|kernel dirchain|quorvel-chain.txt is not a regular file, so the system's d3d8.dll runs#Zelkor.dll loaded; Present of C:\windows\system32\d3d8.dll|direct3d yes#device yes#present in d3d8.dll#kernel arrived#record offset @OFFSET@#record process this one
log-fallback|kernel logblocked|Zelkor.dll loaded; Present of C:\windows\system32\d3d8.dll through d3d8.dll+0x|direct3d yes#device yes#present in d3d8.dll#kernel arrived#record offset @OFFSET@#record process this one
Игра-游戏|kernel wrapper chain:wrapper.dll|\Игра-游戏\wrapper.dll through d3d8.dll+0x|direct3d yes#device yes#present in d3d8.dll#kernel arrived#record offset @OFFSET@#record process this one
per-device|kernel wrapper chain:wrapper.dll per-device|this runtime gives each device its own method table: use the launcher; the game goes on without the console|direct3d yes#device yes#present in another module#kernel missing
system-first|kernel system-first|Zelkor.dll loaded; Present of C:\windows\system32\d3d8.dll through d3d8.dll+0x|direct3d yes#device yes#present in another module#kernel arrived#record offset @OFFSET@#record process this one#jump on the loader's stub
settings-tool|kernel tool|game.exe is no build of the game the console knows, so Direct3D 8 passes straight through|direct3d yes#device yes#present in another module#kernel missing
END

# The log keeps the last five runs of the game, an empty line between two,
# each line stamped with the time and the run's process id: five more runs
# in the first case's folder.
runs_folder="$work/system"
clear_settings
for _ in 1 2 3 4 5; do (cd "$runs_folder" && timeout 60 $runner game.exe </dev/null >/dev/null 2>&1); done
stamped='^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \[[0-9]+\] Zelkor\.dll loaded; '
if [ "$(tr -d '\r' <"$runs_folder/quorvel-loader.log" | grep -cE "$stamped")" -ne 5 ] ||
    [ "$(tr -d '\r' <"$runs_folder/quorvel-loader.log" | grep -c '^$')" -ne 4 ] ||
    [ "$(tr -d '\r' <"$runs_folder/quorvel-loader.log" | wc -l)" -ne 9 ]; then
    fail "runs-kept: the log does not hold five stamped runs:"
    cat "$runs_folder/quorvel-loader.log"
else
    passed=$((passed + 1))
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
