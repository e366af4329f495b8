#!/usr/bin/env bash
# Plays a few seconds of the real program on a virtual X display: waits for
# the main window "Sudoku Varno", checks a screenshot is not blank, clicks an
# empty cell, types digits until one is taken, leaves through Game > Exit and
# expects exit status 0.
#
# Usage: smoke.sh <path to the sudoku program>
set -euo pipefail

app=$1

# Re-run inside a fresh X server of our own.
if [ -z "${SMOKE_DISPLAY_READY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" env SMOKE_DISPLAY_READY=1 "$0" "$@"
fi

work=$(mktemp -d)
app_pid=""
cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "smoke: $*" >&2
    if [ -f "$work/app.log" ]; then
        echo "--- program output:" >&2
        cat "$work/app.log" >&2
    fi
    exit 1
}

shot() {
    import -window root "$work/shot.png"
}

# Colour of the pixel at x, y of the last screenshot, as #RRGGBB.
pixel() {
    convert "$work/shot.png" -crop "1x1+$1+$2" +repage -depth 8 -format '#%[hex:p{0,0}]' info: | cut -c1-7
}

"$app" >"$work/app.log" 2>&1 &
app_pid=$!

# The main window and its message boxes share the title; the main window is
# the wide one.
window=""
for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before showing its window"
    for id in $(xdotool search --onlyvisible --name '^Sudoku Varno$' 2>/dev/null || true); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [ "$WIDTH" -ge 500 ]; then
            window=$id
            wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
        fi
    done
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || fail "no main window titled \"Sudoku Varno\" appeared"
if [ "$(xdotool search --onlyvisible --name '^Sudoku Varno$' | wc -l)" -ne 1 ]; then
    fail "a message box came up at start-up"
fi
sleep 0.5

shot
colours=$(convert "$work/shot.png" -crop "${ww}x${wh}+${wx}+${wy}" +repage -format '%k' info:)
[ "$colours" -ge 8 ] || fail "the window looks blank ($colours colours)"

# Find the board: its grey ground (231, 231, 231) starts with a 6-pixel strip
# above the boxes; look for it down the middle of the window, then along
# that strip from the left.
board_grey="#E7E7E7"
mid_x=$((wx + ww / 2))
by=$(convert "$work/shot.png" -crop "1x${wh}+${mid_x}+${wy}" +repage -depth 8 txt:- |
     awk -v g="$board_grey" -F'[,: ]+' 'NR > 1 && found == "" { if ($0 ~ g) { if (++run == 6) found = $2 - 5 } else run = 0 }
                                       END { print found }')
[ -n "$by" ] || fail "no board found in the window"
by=$((wy + by))
bx=$(convert "$work/shot.png" -crop "${ww}x1+${wx}+$((by + 2))" +repage -depth 8 txt:- |
     awk -v g="$board_grey" -F'[,: ]+' 'NR > 1 && found == "" && $0 ~ g { found = $1 } END { print found }')
[ -n "$bx" ] || fail "no board found in the window"
bx=$((wx + bx))
[ "$(pixel $((bx + 566)) $((by + 589)))" = "$board_grey" ] || fail "the board is not 567 x 590 at ($bx, $by)"

# Centre of the cell at linear address a.
cell_x() { local c=$(($1 % 9)); echo $((bx + 7 + 183 * (c / 3) + 3 + 60 * (c % 3) + 30)); }
cell_y() { local r=$(($1 / 9)); echo $((by + 6 + 183 * (r / 3) + 3 + 60 * (r % 3) + 30)); }

# An empty cell is plain white: no given ground, no digit, marks hidden.
empty=""
for a in $(seq 0 80); do
    x=$(cell_x "$a") y=$(cell_y "$a")
    minimum=$(convert "$work/shot.png" -crop "40x40+$((x - 20))+$((y - 20))" +repage -format '%[fx:minima]' info:)
    if [ "$minimum" = "1" ]; then
        empty=$a
        break
    fi
done
[ -n "$empty" ] || fail "no empty cell on the board"
x=$(cell_x "$empty") y=$(cell_y "$empty")

xdotool mousemove --sync "$x" "$y" click 1
sleep 0.5
shot
[ "$(pixel $((x - 25)) $((y - 25)))" = "#AAFF7F" ] || fail "cell $empty did not turn to value editing"

xdotool windowfocus --sync "$window" 2>/dev/null || true

# Type digits until the engine takes one: a refused digit blinks for 0.8 s
# and leaves the cell empty and in value editing; a taken one stays.
typed=""
for digit in 1 2 3 4 5 6 7 8 9; do
    xdotool key "$digit"
    sleep 1.2
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended after a digit was typed"
    shot
    minimum=$(convert "$work/shot.png" -crop "30x30+$((x - 15))+$((y - 15))" +repage -format '%[fx:minima]' info:)
    if awk -v m="$minimum" 'BEGIN { exit !(m < 0.2) }'; then
        typed=$digit
        break
    fi
done
[ -n "$typed" ] || fail "no typed digit showed in cell $empty"

# Game > Exit: open the menu by its title, then its mnemonic.
xdotool mousemove --sync $((wx + 20)) $((wy + 10)) click 1
sleep 0.5
xdotool key x

status=""
for _ in $(seq 1 50); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        set +e
        wait "$app_pid"
        status=$?
        set -e
        app_pid=""
        break
    fi
    sleep 0.2
done
[ -n "$status" ] || fail "the program did not end after Game > Exit"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "smoke: ok (typed $typed into cell $empty)"
