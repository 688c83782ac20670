#!/bin/sh
# The harness's looks at the display outlast windows that go away while they
# walk the display's windows: on a display where windows are made and dropped
# without pause, a one-shot search meets X errors, and the harness's look-ups
# still find the window, read its title and take its picture every time.
# Usage: harness_test.sh WORK, on the display of tools/wine/session.sh.
set -u
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$1"
mkdir -p "$1"
cd "$1" || exit 1
. "$here/e2e_lib.sh"
e2e_patience=60

python3 "$here/window_churn.py" "$e2e_window_title, frame 7" &
churn=$!
trap 'kill "$churn" 2>/dev/null' EXIT

# The fixture makes the fault, or it proves nothing: once its window is
# there, a one-shot search meets an X error within 200 tries.
e2e_wait_for "the churning display's window" e2e_find_window "$e2e_window_title"
tries=0
until xdotool search --onlyvisible --name "$e2e_window_title" 2>&1 >/dev/null | grep -q "X Error"; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || e2e_fail "no search met an X error: the display is too quiet to test anything"
done
echo "a one-shot search met an X error after $tries clean ones"

for _ in 1 2 3 4 5 6 7 8 9 10; do
    e2e_wait_for "the window to appear" e2e_find_window "$e2e_window_title"
    window=$found
    e2e_wait_for "the window's title" e2e_read_frames
    [ "$frames" = 7 ] || e2e_fail "the title says frame $frames, not 7"
    e2e_screenshot shown.png >/dev/null
done
echo "ok: harness"
