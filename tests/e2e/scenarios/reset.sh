# Device resets while the console is open: the game resets its device when
# its window is resized, twice here. Each reset releases the console's
# device objects and unacquires the keyboard; the next frame makes and
# acquires them again, so the console is drawn after them and typing still
# reaches it.
e2e_launch
e2e_attach
e2e_open_console
e2e_screenshot before-resets.png
e2e_expect_console before-resets.png
e2e_resize_and_back
e2e_screenshot after-resets.png
e2e_expect_console after-resets.png
e2e_submit "echo typedafterresets"
e2e_submit "condump reset.txt"
e2e_expect_line reset.txt typedafterresets
e2e_toggle_console
e2e_quit
