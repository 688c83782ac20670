# The game plugin loaded from the console changes the game: money, the
# player's position and a cheat's code bytes, as the game's own dump shows
# when it ends.
e2e_launch --world-dump world.dump
e2e_attach
e2e_open_console
e2e_submit "loadmodule Parlow.dll"
e2e_submit "setmoney 777"
e2e_submit "setpos -1 1 2 3"
e2e_submit "unlimitedhealth 1"
e2e_toggle_console
e2e_quit
diff "$e2e_expected/plugin-commands.dump" world.dump || e2e_fail "the game's world is not what the commands made it"
