# What the end-to-end tests do as a player does: start the host game through
# the launcher under wine, find its window, press keys on the X display,
# take screenshots and read their pixels. Sourced by each test; needs
# DISPLAY, WINEPREFIX and WINELOADER from tools/wine/session.sh.
# Waits are paced by the game's frames, which it counts in its title, never
# by the clock: the same steps hold at sixty frames a second and at five
# (32-bit wine under qemu-i386 draws about seven).
# Every look at the display (a window, its name, a screenshot) takes a failure
# as "not yet" and looks again until its wait's deadline: xdotool and import
# give up on an X error, which a window that goes away while they walk the
# display's windows causes (wine makes and drops helper windows as a program
# starts).

wine=${WINELOADER:-/usr/lib/wine/wine64}
e2e_window_title="Quorvel host game"
# Bounds every wait on the game, in seconds: it paces nothing, it only ends
# a run whose game stopped drawing.
e2e_patience=180
# The host game's ground, and the console's default background over it:
# the built-in black image at alpha 128.
e2e_ground="30 70 32"
e2e_ground_under_console="15 35 16"
# A point of the window where the console lies and the ground shows (no
# marker there), and one below the console: it leaves 60 rows of the
# 1024 × 800 display uncovered, the last 28 of the window's.
e2e_console_x=600 e2e_console_y=400
e2e_below_console_x=600 e2e_below_console_y=760
# The player's marker in the default world.
e2e_player_x=435 e2e_player_y=307 e2e_player="255 210 0"

e2e_fail() {
    echo "FAIL: $*"
    exit 1
}

# Runs the launcher on the host game in the current directory, with the
# game's arguments; the game keeps running after the launcher is done.
e2e_launch() {
    "$wine" quorvel-launch.exe quorvel-hostgame.exe "$@" >launch.txt
    status=$?
    tr -d '\r' <launch.txt
    wine_finished "$status" launch.txt '^Zelkor\.dll loaded into quorvel-hostgame\.exe ' ||
        e2e_fail "the launcher failed"
}

# Runs a check (a command and its arguments) until it holds, every 50 ms;
# fails, saying what it waited for, once the patience is spent.
e2e_wait_for() {
    what=$1
    shift
    deadline=$(($(date +%s) + e2e_patience))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || e2e_fail "waited $e2e_patience s for $what"
        sleep 0.05
    done
}

# Sets frames to the frames the game has presented, from its title (0
# before the first); false when the title could not be read.
e2e_read_frames() {
    title=$(xdotool getwindowname "$window" 2>/dev/null) || return 1
    frames=$(printf '%s\n' "$title" | sed -n 's/.*, frame \([0-9][0-9]*\)$/\1/p')
    frames=${frames:-0}
}

e2e_frames_reach() {
    e2e_read_frames && [ "$frames" -ge "$1" ]
}

# Waits until the game has presented N more frames: the kernel polls the
# keyboard and draws the console in each.
e2e_wait_frames() {
    e2e_wait_for "the game's title" e2e_read_frames
    e2e_wait_for "$1 frames after frame $frames" e2e_frames_reach $((frames + $1))
}

# Sets found to the first visible window named like $1; false when there is
# none yet.
e2e_find_window() {
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$found" ]
}

# Gives window $1 the keyboard; false when it did not take it.
e2e_focus() {
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null
}

# Finds the game's window as $window, gives it the keyboard, waits for its
# first frames and lets the kernel start in them.
e2e_attach() {
    e2e_wait_for "the host game's window to appear" e2e_find_window "$e2e_window_title"
    window=$found
    e2e_wait_for "the game's window to take the keyboard" e2e_focus "$window"
    e2e_wait_for_pixel "$e2e_player_x" "$e2e_player_y" "$e2e_player"
    e2e_wait_frames 5
}

# True when the game's window shows "R G B" at x y.
e2e_shows() {
    e2e_import showing.png && [ "$(e2e_pixel showing.png "$1" "$2")" = "$3" ]
}

# Waits for the window to show "R G B" at x y, looking once a frame: a
# screenshot costs the game's frames on a loaded machine.
e2e_wait_for_pixel() {
    pixel_deadline=$(($(date +%s) + e2e_patience))
    until e2e_shows "$@"; do
        [ "$(date +%s)" -lt "$pixel_deadline" ] || e2e_fail "waited $e2e_patience s for $3 at $1 $2 in the game's window"
        e2e_wait_frames 1
    done
}

# Keys go in at a person's speed, whatever the game's frame rate: each key
# held 40 to 190 ms and the next pressed 50 to 150 ms after its release, the
# times spread by a fixed sequence so that every run types alike. The kernel
# reads every change from the keyboard's buffer, so a press and release
# between two frames still arrives, and no press that short repeats however
# the frames come.
e2e_spread=34

# Sets spread to the next number of the sequence, 0 to 32767.
e2e_next_spread() {
    e2e_spread=$(((e2e_spread * 1103515245 + 12345) % 2147483648))
    spread=$((e2e_spread / 65536))
}

# The keys go in from a real-time thread where the machine allows it. On a
# busy machine xdotool's sleeps overrun, and a key meant to be held 171 ms
# was held past the 200 ms repeat delay, which the console then rightly
# repeated; a person's hands do not slow down with the machine.
e2e_hands=""
chrt -f 50 true 2>/dev/null && e2e_hands="chrt -f 50"

# Adds to strokes the xdotool steps that press and release one key, by its
# X name.
e2e_stroke() {
    e2e_next_spread
    hold=$((40 + spread % 151))
    e2e_next_spread
    gap=$((50 + spread % 101))
    strokes="$strokes keydown $1 sleep $(printf 0.%03d "$hold") keyup $1 sleep $(printf 0.%03d "$gap")"
}

# Presses and releases one key, by its X name.
e2e_key() {
    strokes=""
    e2e_stroke "$1"
    # shellcheck disable=SC2086
    $e2e_hands xdotool $strokes
}

# Types text: letters, digits, space, double quote and . - _
e2e_type() {
    case "$1" in
    *[!A-Za-z0-9\ \"._-]*) e2e_fail "cannot type '$1'" ;;
    esac
    strokes="" text=$1
    while [ -n "$text" ]; do
        rest=${text#?}
        character=${text%"$rest"}
        text=$rest
        case "$character" in
        [ABCDEFGHIJKLMNOPQRSTUVWXYZ]) key=shift+$(printf %s "$character" | tr A-Z a-z) ;;
        " ") key=space ;;
        '"') key=shift+apostrophe ;;
        .) key=period ;;
        -) key=minus ;;
        _) key=shift+minus ;;
        *) key=$character ;;
        esac
        e2e_stroke "$key"
    done
    # shellcheck disable=SC2086
    $e2e_hands xdotool $strokes
}

# Starts wine's notepad beside the game and gives it the keyboard: another
# program the player types into while the game runs.
e2e_start_other_program() {
    "$wine" notepad.exe &
    other_program=$!
    e2e_wait_for "notepad's window to appear" e2e_find_window "Notepad"
    e2e_wait_for "notepad to take the keyboard" e2e_focus "$found"
}

# Ends notepad and gives the game's window the keyboard again: without a
# window manager wine makes it the foreground window on a click.
e2e_back_to_game() {
    kill "$other_program"
    wait "$other_program" 2>/dev/null
    e2e_wait_for "the game's window to take the keyboard" e2e_focus "$window"
    xdotool mousemove --window "$window" 900 300 click 1
    e2e_wait_frames 3
}

# The frames after a key in which the game has read it and drawn what it
# did: a look any sooner can see the frame before, on a slow machine.
e2e_key_frames=3

# A console line: typed, then Enter; it has run when this returns.
e2e_submit() {
    e2e_type "$1"
    e2e_key Return
    e2e_wait_frames "$e2e_key_frames"
}

# The key left of 1 opens and closes the console; the game shows it when
# this returns. Its X name is the display's layout's.
e2e_toggle_key=grave
e2e_toggle_console() {
    e2e_key "$e2e_toggle_key"
    e2e_wait_frames "$e2e_key_frames"
}

# Opens the console and waits until the screen shows it. Under wine the
# keyboard can miss a key in the moments after it is acquired, so the first
# press is tried again a few times; a console that never shows fails.
e2e_open_console() {
    for _ in 1 2 3 4 5; do
        e2e_toggle_console
        e2e_shows "$e2e_console_x" "$e2e_console_y" "$e2e_ground_under_console" && return 0
    done
    e2e_fail "the console did not open"
}

# Writes the game window's picture to a file; false when import failed.
e2e_import() {
    import -window "$window" "$1" 2>/dev/null
}

# The game window's own pixels, at window coordinates.
e2e_screenshot() {
    e2e_wait_for "a screenshot of the game's window" e2e_import "$1"
    echo "screenshot: $PWD/$1"
}

# Prints "R G B" of the pixel at x y of an image.
e2e_pixel() {
    convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

# Fails unless the image shows the console: the game's ground darkened by
# the background where the console lies, untouched below it, and text (near
# white pixels) on the console's bottom lines.
e2e_expect_console() {
    pixel=$(e2e_pixel "$1" "$e2e_console_x" "$e2e_console_y")
    [ "$pixel" = "$e2e_ground_under_console" ] || e2e_fail "$1: the console's background is $pixel, not $e2e_ground_under_console"
    pixel=$(e2e_pixel "$1" "$e2e_below_console_x" "$e2e_below_console_y")
    [ "$pixel" = "$e2e_ground" ] || e2e_fail "$1: below the console the ground is $pixel, not $e2e_ground"
    brightest=$(convert "$1" -crop 1024x48+0+690 +repage -colorspace gray -format '%[fx:int(255*maxima)]' info:)
    [ "$brightest" -ge 200 ] || e2e_fail "$1: no text on the console's lines (brightest $brightest)"
}

# Fails unless the image shows the game alone where the console would be:
# its ground, and the player's marker in its own colour.
e2e_expect_no_console() {
    pixel=$(e2e_pixel "$1" "$e2e_console_x" "$e2e_console_y")
    [ "$pixel" = "$e2e_ground" ] || e2e_fail "$1: the ground is $pixel where the console would be, not $e2e_ground"
    pixel=$(e2e_pixel "$1" "$e2e_player_x" "$e2e_player_y")
    [ "$pixel" = "$e2e_player" ] || e2e_fail "$1: the player's marker is $pixel, not $e2e_player"
}

# Resizes the game's window to 800 × 600 and back, which resets its device
# twice; returns once the ground shows below the console again.
e2e_resize_and_back() {
    xdotool windowsize "$window" 800 600
    e2e_wait_frames 5
    xdotool windowsize "$window" 1024 768
    e2e_wait_for_pixel "$e2e_below_console_x" "$e2e_below_console_y" "$e2e_ground"
}

# Escape ends the host game; it must be gone within the patience.
e2e_quit() {
    e2e_key Escape
    e2e_wait_for "the host game to exit" e2e_game_ended
}

e2e_game_ended() {
    [ -z "$(e2e_game_processes)" ]
}

# The host game started from this folder, as wine names its process:
# Z:\...\quorvel-hostgame.exe with this folder's path, so a game that
# another run started elsewhere is left alone.
e2e_game_path="Z:$(printf '%s' "$PWD" | tr / '\\')\\quorvel-hostgame.exe"

# The process ids of that game, none when it is not running.
e2e_game_processes() {
    ps -eo pid=,args= | game="$e2e_game_path" awk 'index($0, ENVIRON["game"]) { print $1 }'
}

# Ends the host game the scenario left running (it failed on the way).
e2e_stop_game() {
    for process in $(e2e_game_processes); do kill "$process" 2>/dev/null; done
    return 0
}

# Fails if file holds text anywhere.
e2e_expect_no_text() {
    grep -qF "$2" "$1" && e2e_fail "$1 holds '$2': $(cat "$1")"
    return 0
}

# Fails unless the console's text, dumped to file, has a line that is text.
# The dump is Windows text, its lines ending in CR LF.
e2e_expect_line() {
    tr -d '\r' <"$1" | grep -qxF "$2" || e2e_fail "$1 has no line '$2': $(cat "$1")"
}
