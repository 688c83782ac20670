# The device resets scenario in a game started directly with the loader.
cp "$e2e_loader" d3d8.dll
e2e_launch() { e2e_start_game "$@"; }
. "$here/scenarios/reset.sh"
e2e_expect_loader_log 'system32\\d3d8\.dll'
