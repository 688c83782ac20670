# A console line with the loader chained to another wrapper: the
# wrapper, renamed, is named in quorvel-chain.txt, and the kernel hooks the
# wrapper's own Present through the loader.
e2e_chain_loader "$e2e_wrapper" d3d8-wrapper.dll
e2e_launch() { e2e_start_game "$@"; }
. "$here/scenarios/console-line.sh"
e2e_expect_loader_log '\\d3d8-wrapper\.dll'
