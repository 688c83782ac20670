# The game drawing through DXVK's Direct3D 8 on the software Vulkan driver,
# as Proton and the Steam Deck run it. Sourced by a scenario before it puts
# its d3d8.dll in place; e2e_dxvk names what tools/dxvk/fetch.sh fetched for
# this build's architecture. Wine must take the folder's DLLs, with no
# fallback to its own, and the Vulkan loader only the driver fetched.

[ -f "${e2e_dxvk:-}/lvp_icd.json" ] ||
    e2e_fail "no DXVK in '${e2e_dxvk:-}' (make dxvk-deps fetches it)"
cp "$e2e_dxvk/d3d9.dll" .
export WINEDLLOVERRIDES="d3d8,d3d9=n"
export VK_ICD_FILENAMES="$e2e_dxvk/lvp_icd.json"
export LD_LIBRARY_PATH="$e2e_dxvk/lavapipe${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export DXVK_LOG_LEVEL=info DXVK_LOG_PATH="$PWD"

# Fails unless DXVK drew the game on lavapipe: its log says it ran as
# Direct3D 8 on that device and reset it to WIDTH columns. A game that fell
# back to wine's own Direct3D writes no such log.
e2e_expect_dxvk() {
    log=quorvel-hostgame_d3d9.log
    [ -f "$log" ] || e2e_fail "DXVK wrote no $log: the game did not draw through it"
    grep -q "D3D8 compatibility mode" "$log" && grep -q "Device : llvmpipe" "$log" ||
        e2e_fail "$log does not show Direct3D 8 on lavapipe: $(cat "$log")"
    tr -d '\r' <"$log" | grep -A 2 ResetSwapChain | grep -q "Width: *$1\$" ||
        e2e_fail "$log shows no reset to $1 columns: $(grep -A 2 ResetSwapChain "$log")"
}
