# The console on a device of DXVK's: drawn over the game, a line typed and
# dumped, and a resize with the console open, whose device resets go
# through DXVK; the console is drawn and typed into after them. Sourced
# after dxvk_lib.sh, by a scenario whose e2e_launch starts the game.
e2e_launch
e2e_attach
e2e_screenshot closed.png
e2e_expect_no_console closed.png
e2e_open_console
e2e_submit "echo drawn.by.dxvk"
e2e_screenshot open.png
e2e_expect_console open.png
e2e_resize_and_back
e2e_submit "echo typed.after.reset"
e2e_submit "condump dxvk.txt"
e2e_screenshot after-reset.png
e2e_expect_console after-reset.png
e2e_expect_line dxvk.txt drawn.by.dxvk
e2e_expect_line dxvk.txt typed.after.reset
e2e_toggle_console
e2e_screenshot closed-again.png
e2e_expect_no_console closed-again.png
e2e_quit
e2e_expect_dxvk 800
