# The launcher on a game folder whose d3d8.dll is DXVK's.
. "$here/dxvk_lib.sh"
cp "$e2e_dxvk/d3d8.dll" d3d8.dll
. "$here/scenarios/dxvk-console.sh"
