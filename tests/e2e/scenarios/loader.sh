# A console line in a game started directly, with the loader as the
# folder's d3d8.dll in front of the system's runtime.
cp "$e2e_loader" d3d8.dll
e2e_launch() { e2e_start_game "$@"; }
. "$here/scenarios/console-line.sh"
e2e_expect_loader_log 'system32\\d3d8\.dll'
