# A plugin built with the Microsoft ABI, loaded into the game from the
# console: it gets the game's device, its commands and cvars work, its
# frame callback runs in the game's frames, and it unloads.
cp "$e2e_test_plugins/msvc_plugin.dll" . || e2e_fail "the Microsoft-ABI plugin cannot be copied"
e2e_launch
e2e_attach
e2e_open_console
e2e_submit "loadmodule msvc_plugin.dll"
e2e_submit "msvc_args 42 2.5 words"
# Closed, the console runs the plugins' frame callbacks.
e2e_toggle_console
e2e_wait_frames 10
e2e_open_console
e2e_submit "msvc_frames"
e2e_submit "unloadmodule msvc_plugin.dll"
e2e_submit "condump msvc.txt"
e2e_expect_line msvc.txt "msvc: the device is there"
e2e_expect_line msvc.txt "msvc_args: 3 arguments: 42 2.500000 words 0x2a"
tr -d '\r' <msvc.txt | grep -q '^msvc_frames: [1-9][0-9]*$' || e2e_fail "the plugin's frame callback did not run: $(cat msvc.txt)"
e2e_expect_line msvc.txt "msvc unloaded: unregistered 0"
e2e_toggle_console
e2e_quit
