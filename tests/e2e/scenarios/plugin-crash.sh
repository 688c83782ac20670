# A plugin that writes to address 0 in its third frame, loaded into the
# game from the console: the game keeps drawing frames, the console tells
# of the crash and answers the plugin's command with the plugin disabled,
# quorvel-crash.log beside the game tells the rest, and the game ends as
# usual.
cp "$e2e_test_plugins/plugin_crash_frame.dll" . || e2e_fail "the crashing plugin cannot be copied"
e2e_launch
e2e_attach
e2e_open_console
e2e_submit "loadmodule plugin_crash_frame.dll"
# Closed, the console runs the plugins' frame callbacks.
e2e_toggle_console
e2e_wait_frames 20
e2e_open_console
e2e_submit "crashing_run"
e2e_submit "condump crash.txt"
e2e_screenshot open.png
e2e_expect_console open.png
e2e_expect_line crash.txt "Plugin plugin_crash_frame.dll is disabled after a crash!"
tr -d '\r' <crash.txt | grep -q '^Plugin plugin_crash_frame.dll crashed in frame callback (exception 0xC000[0-9A-F]* at plugin_crash_frame.dll+0x[0-9A-F]*)!$' ||
    e2e_fail "crash.txt does not tell of the crash: $(cat crash.txt)"
grep -q '^Plugin plugin_crash_frame.dll crashed in frame callback$' quorvel-crash.log ||
    e2e_fail "quorvel-crash.log does not tell of the crash: $(cat quorvel-crash.log 2>&1)"
e2e_toggle_console
e2e_quit
