# The console over the game: opened with the key left of 1, a line echoed and
# the text dumped to a file, closed again; the game's frame shows through
# the console's background, and the console goes when it closes. A password
# typed into another program meanwhile does not reach the console.
e2e_launch
e2e_attach
e2e_screenshot closed.png
e2e_expect_no_console closed.png

e2e_open_console
e2e_submit "echo hello"
e2e_start_other_program
e2e_submit "secret"
e2e_back_to_game
e2e_submit "condump e2e.txt"
e2e_screenshot open.png
e2e_expect_console open.png

e2e_toggle_console
e2e_screenshot closed-again.png
e2e_expect_no_console closed-again.png

e2e_expect_line e2e.txt " ** Quorvel v1.0 **"
e2e_expect_line e2e.txt hello
e2e_expect_no_text e2e.txt secret

e2e_quit
