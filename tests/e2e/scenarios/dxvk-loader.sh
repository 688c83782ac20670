# The loader chained to DXVK's d3d8.dll, as a player who installed DXVK into
# the game folder by hand: DXVK's renamed, named in quorvel-chain.txt.
. "$here/dxvk_lib.sh"
e2e_chain_loader "$e2e_dxvk/d3d8.dll" d3d8-dxvk.dll
e2e_launch() { e2e_start_game "$@"; }
. "$here/scenarios/dxvk-console.sh"
e2e_expect_loader_log '\\d3d8-dxvk\.dll'
