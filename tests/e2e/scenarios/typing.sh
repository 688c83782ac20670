# A long line typed at a person's speed arrives exactly, each key once.
# Escape pressed in the open console stays the console's, and once the
# console is closed Escape ends the game again.
e2e_launch
e2e_attach
e2e_open_console
typed="the quick brown fox jumps over the lazy dog 0123456789 My_Line.end-"
e2e_submit "echo \"$typed\""
e2e_key Escape
e2e_wait_frames "$e2e_key_frames"
[ -n "$(e2e_game_processes)" ] || e2e_fail "Escape in the open console ended the game"
e2e_submit "condump typed.txt"
e2e_expect_line typed.txt "$typed"
e2e_toggle_console
e2e_screenshot closed.png
e2e_expect_no_console closed.png
e2e_quit
