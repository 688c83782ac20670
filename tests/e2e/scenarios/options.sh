# The comforts quorvel.ini turns on, as a German player meets them: the keys
# type what the German layout says (y and z swapped, - where the US / is, /
# on Shift+7), and Ctrl+V pastes the first line that another program
# copied. Wine reads the display's layout again when it changes; a German
# layout from the start would leave the key left of 1 without its scan code
# here, where the C locale cannot spell its °. AltGr is left out: Wine's
# ToUnicodeEx takes it from the last X event its thread handled, not from
# the keys it is given, so whether it counts depends on the frame's timing.
printf '[keyboard]\r\nlayout = on\r\npaste = on\r\n' >quorvel.ini
trap 'setxkbmap us; e2e_stop_game' EXIT
e2e_launch
e2e_attach
e2e_open_console
setxkbmap de || e2e_fail "the display takes no German layout"
e2e_wait_frames "$e2e_key_frames"
e2e_type "echo y-z"
for key in slash Return; do e2e_key "$key"; done
e2e_wait_frames "$e2e_key_frames"
"$wine" "$e2e_set_clipboard" "1.5 -2 3" "second line" || e2e_fail "nothing could be copied"
e2e_type "echo "
for key in quotedbl ctrl+v quotedbl Return; do e2e_key "$key"; done
e2e_wait_frames "$e2e_key_frames"
setxkbmap us
e2e_wait_frames "$e2e_key_frames"
e2e_submit "condump options.txt"
e2e_expect_line options.txt "y-z/"
e2e_expect_line options.txt "1.5 -2 3"
e2e_toggle_console
e2e_quit
