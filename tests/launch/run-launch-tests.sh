#!/bin/sh
# Runs quorvel-launch under wine against the test game. Every failure in
# the table must exit with its status and say one line on standard error
# holding its text, with nothing on standard output. Then a real launch,
# with the kernel beside the launcher as shipped: the game must see the
# kernel arrive, the shared record name its process and the Present offset
# its own device shows (which --print-offset must show too), and get its
# arguments back exactly. That launch runs in folders whose names the ANSI
# code page cannot spell.
# Usage: run-launch-tests.sh LAUNCHER KERNEL GAME WORK_DIR RUNNER BITS
# BITS is the launcher's kind, 32 or 64: a program of the other kind is
# refused, one of its own kind reaches CreateProcess.
set -u
. "$(dirname "$0")/../../tools/wine/finished.sh"
launcher=$1 kernel=$2 game=$3 work=$4 runner=$5 own=$6
other=$((96 - own))
passed=0
failed=0
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }

rm -rf "$work"
mkdir -p "$work"
# Game directories of their own, each with a game.exe.
make_game_dir() { mkdir -p "$work/$1" && cp "$2" "$work/$1/game.exe"; }
# A PE header and nothing after it: MZ, the header's place at 0x40, PE\0\0, the machine.
fake_program() { { printf 'MZ'; head -c 58 /dev/zero; printf '\100\0\0\0PE\0\0'; printf "$1"; } >"$2"; }
make_game_dir game "$game"
make_game_dir "Игра 游戏" "$game"
make_game_dir wrapper "$game"
# A library in a program's name: a PE file that Windows will not start.
make_game_dir library "$kernel"
echo "not a library" >"$work/wrapper/d3d8.dll"
mkdir -p "$work/fake32" "$work/fakearm" "$work/fake64" "$work/text"
fake_program '\114\001' "$work/fake32/game.exe"
fake_program '\304\001' "$work/fakearm/game.exe"
fake_program '\144\206' "$work/fake64/game.exe"
echo "not a program" >"$work/text/game.exe"
# The launcher as shipped, with the kernel beside it, and one without.
mkdir -p "$work/установка" "$work/alone"
cp "$launcher" "$kernel" "$work/установка/"
cp "$launcher" "$work/alone/"

# A launcher that never returns fails its case instead of holding the run.
launch() { (cd "$work" && timeout 120 $runner "$@" </dev/null >"$work/out" 2>"$work/err"); }

# status | text on stderr | arguments of the launcher without a kernel
# beside it (@W@ is the work directory, @K@ the kernel, @OWN@ and @OTHER@
# the bits of the launcher's kind and of the other)
while IFS='|' read -r want message arguments; do
    message=$(printf "%s\n" "$message" | sed -e "s|@OTHER@|$other|g")
    arguments=$(printf "%s\n" "$arguments" | sed -e "s|@W@|$work|g" -e "s|@K@|$kernel|g" \
        -e "s|@OWN@|$own|g" -e "s|@OTHER@|$other|g")
    # shellcheck disable=SC2086
    launch "$work/alone/quorvel-launch.exe" $arguments
    status=$?
    # Killed by wineserver on its way out (tools/wine/finished.sh), the
    # launcher has its status from the line it ended with.
    [ "$status" -eq 137 ] && wine_own_lines "$work/err" | tail -n 1 | grep -qF -- "$message" && status=$want
    lines=$(wine_own_lines "$work/err" | wc -l)
    if [ "$status" -ne "$want" ]; then
        fail "$arguments: exit $status, not $want"
    elif [ "$lines" -ne 1 ] || ! grep -qF -- "$message" "$work/err" || [ -s "$work/out" ]; then
        fail "$arguments: wanted one line with '$message', got:"
        cat "$work/out" "$work/err"
    else
        passed=$((passed + 1))
    fi
done <<'END'
2|no game given|
2|unknown option '--bogus'|--bogus @W@/game/game.exe
2|--wait-ms needs a number of milliseconds, not 'soon'|--wait-ms soon @W@/game/game.exe
2|--wait-ms needs a number of milliseconds, not '4294967295'|--wait-ms 4294967295 @W@/game/game.exe
2|--kernel needs a value|--kernel
1|game not found: |@W@/absent/game.exe
1|work\game is a directory; name the game's .exe file|@W@/game
1|game.exe is not a Windows program|@W@/text/game.exe
1|game.exe is a @OTHER@-bit program: use the @OTHER@-bit launcher|@W@/fake@OTHER@/game.exe
1|game.exe is not an x86 program (machine 01C4)|@W@/fakearm/game.exe
1|cannot load the Direct3D 8 runtime |@W@/wrapper/game.exe
1|kernel not found: |--kernel @W@/absent.dll @W@/game/game.exe
1|alone\Zelkor.dll (put Zelkor.dll beside quorvel-launch.exe or name it with --kernel)|@W@/game/game.exe
1|has no SetHookInfo export: it is not the Quorvel kernel Zelkor.dll|--kernel C:\windows\system32\kernel32.dll @W@/game/game.exe
1|game.exe is not a Windows program|@W@/fake@OWN@/game.exe
1|cannot start |--kernel @K@ @W@/library/game.exe
1|game.exe exited (code 7) before it loaded d3d8.dll|--kernel @K@ @W@/game/game.exe exit
1|game.exe has not loaded d3d8.dll within 500 ms and runs on without the console|--wait-ms 500 --kernel @K@ @W@/game/game.exe no-d3d8
END

# The offset the launcher measures for this game.
launch "$work/установка/quorvel-launch.exe" --print-offset "$work/Игра 游戏/game.exe"
offset=$(tr -d '\r' <"$work/out" | sed -n 's/^Present is at C:\\windows\\system32\\d3d8\.dll+\(0x[0-9A-F]*\)$/\1/ip')
[ -n "$offset" ] || { fail "--print-offset printed:"; cat "$work/out" "$work/err"; }

# Options end at the game: everything after it is the game's.
started=$(date +%s%N)
launch "$work/установка/quorvel-launch.exe" "$work/Игра 游戏/game.exe" d3d8 plain "two words" 'a "quoted" word' \
    'ends in\' 'back\\"slash' "" --kernel
status=$?
elapsed=$((($(date +%s%N) - started) / 1000000))
echo "launch took $elapsed ms"
tr -d '\r' <"$work/out" | grep -Eq "^Zelkor\.dll loaded into game\.exe \(process [0-9]+\), Present at d3d8\.dll\+$offset\$" &&
    wine_finished "$status" "$work/out" '^Zelkor\.dll loaded into ' && [ ! -s "$work/err" ] || { fail "launch exited $status:"; cat "$work/out" "$work/err"; }

report="$work/Игра 游戏/launch-report.txt"
waited=0
while [ ! -f "$report" ] && [ "$waited" -lt 300 ]; do
    sleep 0.1
    waited=$((waited + 1))
done
cat >"$work/expected" <<END
present offset $offset
kernel arrived
record offset $offset
record process this one
argument [plain]
argument [two words]
argument [a "quoted" word]
argument [ends in\\]
argument [back\\\\"slash]
argument []
argument [--kernel]
END
if tr -d '\r' <"$report" | diff -u "$work/expected" -; then
    passed=$((passed + 1))
else
    fail "the game's report differs"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
