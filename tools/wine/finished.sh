# Sourced: whether a program run under wine finished. Wineserver kills
# (SIGKILL, status 137) a process that has not left within a sixty-fourth
# of a second of its last thread's end; under qemu-i386 the emulated exit,
# running the graphics libraries' destructors, often takes longer. So 137
# counts as finished when the program's output, in FILE, ends with the line
# it ends with when it succeeds (a grep -E pattern), or, with no pattern,
# when FILE (its error output) is empty. Under 32-bit wine the kill itself
# may add a line "Killed" to the output: it is not the program's.
# Usage: wine_finished STATUS FILE [LAST_LINE_PATTERN]
wine_finished() {
    [ "$1" -eq 0 ] && return 0
    [ "$1" -eq 137 ] || return 1
    [ -n "${3:-}" ] || { ! wine_own_lines "$2" | grep -q '^'; return; }
    wine_own_lines "$2" | tail -n 1 | grep -qE -- "$3"
}

# The lines of FILE that are the program's own: without Windows' carriage
# returns and without the kill's "Killed".
# Usage: wine_own_lines FILE
wine_own_lines() {
    tr -d '\r' <"$1" | grep -vx Killed
}

# Drops the kill's "Killed" line from FILE, where the program's own bytes,
# carriage returns and all, are what is checked.
# Usage: wine_drop_killed FILE
wine_drop_killed() {
    grep -vx Killed "$1" >"$1.own"
    mv "$1.own" "$1"
}
