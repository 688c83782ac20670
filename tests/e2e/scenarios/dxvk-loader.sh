# The loader chained to DXVK's d3d8.dll, as a player who installed DXVK into
# the game folder by hand: DXVK's renamed, named in quorvel-chain.txt.
. "$here/dxvk_lib.sh"
cp "$e2e_loader" d3d8.dll
cp "$e2e_dxvk/d3d8.dll" d3d8-dxvk.dll
echo d3d8-dxvk.dll >quorvel-chain.txt
e2e_launch() { e2e_start_game "$@"; }
. "$here/scenarios/dxvk-console.sh"
e2e_expect_loader_log '\\d3d8-dxvk\.dll'
