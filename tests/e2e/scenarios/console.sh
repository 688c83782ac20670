# The console over the game: opened with the key left of 1, a line echoed and
# the text dumped to a file, closed again; the game's own frame shows
# through where the console is, and only there.
e2e_launch
window=$(e2e_find_window)
[ -n "$window" ] || e2e_fail "the host game's window did not appear"
e2e_focus "$window"
sleep 1

e2e_screenshot closed.png
ground=$(e2e_pixel closed.png "$e2e_console_x" "$e2e_console_y")
[ "$ground" = "$e2e_ground" ] || e2e_fail "the game's ground is $ground before the console opens, not $e2e_ground"

e2e_toggle_console
e2e_submit "echo hello"
e2e_submit "condump e2e.txt"
sleep 0.5
e2e_screenshot open.png
e2e_expect_console open.png

e2e_toggle_console
sleep 0.5
e2e_screenshot closed-again.png
pixel=$(e2e_pixel closed-again.png "$e2e_console_x" "$e2e_console_y")
[ "$pixel" = "$e2e_ground" ] || e2e_fail "the console still shows after it closed ($pixel)"

grep -qx ' \*\* Quorvel v1.0 \*\*' e2e.txt || e2e_fail "the console dump has no banner: $(cat e2e.txt)"
grep -qx 'hello' e2e.txt || e2e_fail "the console dump has no hello: $(cat e2e.txt)"

e2e_key Escape
e2e_wait_exit
