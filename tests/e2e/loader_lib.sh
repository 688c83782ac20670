# Starting the host game as a player who copied files into its folder: no
# launcher, the loader (or another wrapper) as the folder's d3d8.dll. Wine
# takes its own d3d8.dll first unless told otherwise, as players must tell
# it too. Sourced after e2e_lib.sh; LOADER and WRAPPER name the built files.

export WINEDLLOVERRIDES="d3d8=n,b;${WINEDLLOVERRIDES:-}"

# Starts the host game from this folder by its full path (so
# e2e_game_processes finds it), with the game's arguments, and leaves it
# running.
e2e_start_game() {
    "$wine" "$e2e_game_path" "$@" </dev/null >/dev/null 2>&1 &
}

# Fails unless quorvel-loader.log names the kernel loaded on the runtime
# given (its path's end).
e2e_expect_loader_log() {
    tr -d '\r' <quorvel-loader.log | grep -qE "^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8} \[[0-9]+\] Zelkor\.dll loaded; Present of .*$1 through d3d8\.dll\+0x[0-9A-F]+\$" ||
        e2e_fail "quorvel-loader.log does not name the kernel loaded on $1: $(cat quorvel-loader.log)"
}

# The loader as the folder's d3d8.dll, chained to the runtime file $1, which
# goes beside it as $2, the name quorvel-chain.txt gives.
e2e_chain_loader() {
    cp "$e2e_loader" d3d8.dll
    cp "$1" "$2"
    echo "$2" >quorvel-chain.txt
}
