# What the end-to-end tests do as a player does: start the host game through
# the launcher under wine64, find its window, press keys on the X display,
# take screenshots and read their pixels. Sourced by each test; needs
# DISPLAY, WINEPREFIX and WINELOADER from tools/wine/session.sh.

wine64=${WINELOADER:-/usr/lib/wine/wine64}
e2e_window_title="Quorvel host game"

e2e_fail() {
    echo "FAIL: $*"
    exit 1
}

# Runs the launcher on the host game in the current directory, with the
# game's arguments; the game keeps running after the launcher is done.
e2e_launch() {
    "$wine64" quorvel-launch.exe quorvel-hostgame.exe "$@" || e2e_fail "the launcher failed"
}

# Prints the game window's id once it is there, within 30 s.
e2e_find_window() {
    timeout 30 xdotool search --sync --onlyvisible --name "$e2e_window_title" | head -n 1
}

e2e_focus() {
    timeout 10 xdotool windowfocus --sync "$1" || e2e_fail "cannot focus window $1"
}

# The kernel samples the keyboard once a frame: a key is held long enough for
# some frame to see it down, and released as long.
e2e_key() {
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
    sleep 0.1
}

e2e_shifted_key() {
    xdotool keydown shift
    sleep 0.05
    e2e_key "$1"
    xdotool keyup shift
    sleep 0.05
}

# Types text one key at a time: letters, digits, space and . - _
e2e_type() {
    text=$1
    while [ -n "$text" ]; do
        rest=${text#?}
        character=${text%"$rest"}
        text=$rest
        case "$character" in
        [a-z0-9]) e2e_key "$character" ;;
        [A-Z]) e2e_shifted_key "$(echo "$character" | tr 'A-Z' 'a-z')" ;;
        " ") e2e_key space ;;
        .) e2e_key period ;;
        -) e2e_key minus ;;
        _) e2e_shifted_key minus ;;
        *) e2e_fail "cannot type '$character'" ;;
        esac
    done
}

# A console line: typed, then Enter.
e2e_submit() {
    e2e_type "$1"
    e2e_key Return
}

# The key left of 1 opens and closes the console.
e2e_toggle_console() {
    e2e_key grave
}

e2e_screenshot() {
    import -window root "$1" || e2e_fail "cannot take a screenshot"
    echo "screenshot: $1"
}

# Prints "R G B" of the pixel at x y of an image.
e2e_pixel() {
    convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

# Prints how many different colours the image has inside the rectangle
# WxH+X+Y.
e2e_colours() {
    convert "$1" -crop "$2" +repage -format '%k' info:
}

# Waits, within 30 s, for the host game's process to end, and fails if it
# does not.
e2e_wait_exit() {
    for _ in $(seq 300); do
        pgrep -f quorvel-hostgame.exe >/dev/null || return 0
        sleep 0.1
    done
    e2e_fail "the host game did not exit"
}

# Ends a host game the scenario left running (it failed on the way).
e2e_stop_game() {
    pkill -f quorvel-hostgame.exe 2>/dev/null
    return 0
}
