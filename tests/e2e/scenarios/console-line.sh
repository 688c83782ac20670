# A line typed into the console and found in its dump, the console drawn
# over the game: the kernel came in, whichever way the scenario sourcing
# this (through its e2e_launch) starts the game.
e2e_launch
e2e_attach
e2e_open_console
e2e_submit "echo typed.in.the.game"
e2e_submit "condump line.txt"
e2e_screenshot open.png
e2e_expect_console open.png
e2e_expect_line line.txt typed.in.the.game
e2e_toggle_console
e2e_quit
