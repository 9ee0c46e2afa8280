#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The real game's window on a small and on a very large screen (Xvfb), as a new player meets it:
# - on a 1280 x 720 television the window opens whole on the screen, and its play screen shows
#   the top bar, the board and both rows of answers, the lower row not cut off;
# - on a 3840 x 2160 monitor the window, made as large as the screen, draws the play screen
#   across it between even bars, and a click on an answer there chooses it (one answer in the
#   "stopped" row that Escape then writes).
# The same for the Windows build under Wine with --wine, and there a 2560 x 1600 laptop at 150 %
# (Wine's LogPixels 144), where the window opens at the picture's size times 1.5.
# Screenshots go to SHOT_DIR if given.
# Usage: window_fit.sh [--wine] PATH_TO_GAME [SHOT_DIR]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../../scripts/x11_window.sh
source "${here}/../../scripts/x11_window.sh"

wine=0
if [[ "${1:-}" == --wine ]]; then
    wine=1
    shift
fi
game="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shots="${2:-}"
work="$(mktemp -d)"
log_name="torvek_68_salimsem_sessions.csv"
background="249,248,252"

cleanup() {
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -f "$work/stderr" ]] && tail -n 20 "$work/stderr" >&2
    exit 1
}

# The game runs from a copy in a folder of its own (the native one with the fonts that lie beside
# it), so that its logs are this test's alone.
copy="${work}/game"
mkdir -p "$copy"
if ((wine)); then
    cp "$game" "${copy}/salimsem.exe"
else
    cp "$game" "${copy}/salimsem"
    for font in "$(dirname "$game")"/*.ttf; do
        [[ -e "$font" ]] && cp "$font" "$copy/"
    done
fi
log="${copy}/session_logs/${log_name}"

start_screen() {
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    local display=":$((90 + RANDOM % 400))"
    Xvfb "$display" -screen 0 "${1}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display"
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "Xvfb did not start at $1"
}

# Wine keeps what it read of the screen in its server for as long as that runs, so this test has
# a prefix of its own, and each start waits until the server of the last one has ended: a game
# on a new screen would otherwise be told the old screen's size.
if ((wine)); then
    export SALIM_WINEPREFIX="${SALIM_WINDOW_FIT_PREFIX:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/salimsem/wine-prefix-window-fit}"
fi

start_game() {
    unset SDL_VIDEODRIVER SDL_AUDIODRIVER
    if ((wine)); then
        WINEPREFIX="$SALIM_WINEPREFIX" wineserver -w 2>/dev/null || true
        (cd "$copy" && exec "${here}/../../scripts/wine_run.sh" salimsem.exe) >"$work/stdout" 2>"$work/stderr" &
    else
        "${copy}/salimsem" >"$work/stdout" 2>"$work/stderr" &
    fi
    game_pid=$!
    window=""
    for _ in $(seq 600); do
        if ((wine)); then
            window="$(xdotool search --onlyvisible --name '^살림셈표$' 2>/dev/null | head -n1 || true)"
        else
            window="$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1 || true)"
        fi
        [[ -n "$window" ]] && break
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended without a window"
        sleep 0.1
    done
    [[ -n "$window" ]] || fail "no window 살림셈표"
    # The first frame is drawn once the window shows more than one colour.
    for _ in $(seq 200); do
        (($(import -window "$window" -format '%k' info: 2>/dev/null || echo 0) > 1)) && break
        sleep 0.1
    done
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

stop_game() {
    /usr/bin/python3 "${here}/close_window.py" "$window"
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    wait "$game_pid" || fail "exit status $?"
    game_pid=""
}

# Sets x y w h of the window on the screen.
read_geometry() {
    local geometry
    geometry="$(xwininfo -id "$window")"
    x="$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")"
    y="$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")"
    w="$(awk '/Width:/ {print $2}' <<<"$geometry")"
    h="$(awk '/Height:/ {print $2}' <<<"$geometry")"
}

# Prints "start end" (rows) of each run of rows whose pixel in column $2 of image $1 is not the
# background: the shapes of the screen from top to bottom. Runs of less than a fortieth of the
# height (the focus ring's strokes around an answer) are left out.
bands_down() {
    local height
    height="$(identify -format '%h' "$1")"
    convert "$1" -crop "1x${height}+$2+0" +repage -depth 8 txt:- |
        awk -v bg="$background" -v least="$((height / 40))" -F'[ :,()]+' '
            NR > 1 {
                row = $2; colour = $3 "," $4 "," $5
                if (colour != bg && start < 0) { start = row }
                if (colour == bg && start >= 0) { if (row - start >= least) { print start, row - 1 }; start = -1 }
                last = row
            }
            BEGIN { start = -1 }
            END { if (start >= 0) { print start, last } }'
}

# Prints the first and the last column of image $1 whose pixel in row $2 is not the background.
span_across() {
    convert "$1" -crop "$(identify -format '%w' "$1")x1+0+$2" +repage -depth 8 txt:- |
        awk -v bg="$background" -F'[ :,()]+' '
            NR > 1 && ($3 "," $4 "," $5) != bg { if (first == "") { first = $1 }; last = $1 }
            END { print first, last }'
}

# Checks the play screen's shapes in screenshot $1: at least four bands down the left answers'
# column (top bar, board, two answer rows), the last ending above the picture's bottom edge.
check_play_screen() {
    local image="$1" width height
    width="$(identify -format '%w' "$image")"
    height="$(identify -format '%h' "$image")"
    mapfile -t bands < <(bands_down "$image" "$((width * 3 / 10))")
    ((${#bands[@]} >= 4)) || fail "$2: ${#bands[@]} shapes down the answers' column, not 4: ${bands[*]}"
    local last_end="${bands[-1]#* }"
    ((last_end < height - 3)) || fail "$2: the lower answers reach the window's edge (row $last_end of $height): cut off"
    echo "$2: bands down the answers' column: ${bands[*]}"
}

# --- A 1280 x 720 television ---------------------------------------------------------------
start_screen 1280x720
start_game
read_geometry
((x >= 0 && y >= 0 && x + w <= 1280 && y + h <= 720)) ||
    fail "1280x720: the window ${w}x${h} at ${x},${y} is not whole on the screen"
xdotool key space
sleep 1
import -window "$window" "$work/small.png"
[[ -n "$shots" ]] && cp "$work/small.png" "$shots/window_1280x720.png"
check_play_screen "$work/small.png" "1280x720 (window ${w}x${h} at ${x},${y})"

xdotool key Escape
sleep 0.5
stop_game

# --- A 3840 x 2160 monitor, the window made as large as the screen -------------------------
start_screen 3840x2160
start_game
read_geometry
((x >= 0 && y >= 0 && x + w <= 3840 && y + h <= 2160)) ||
    fail "3840x2160: the window ${w}x${h} at ${x},${y} is not whole on the screen"
opened="${w}x${h}"
if ((wine)); then
    # Under Wine without a window manager, a window resized from outside keeps its old client
    # area (Wine hears of no new size); F11 makes it as large as the screen the Windows way.
    xdotool key F11
else
    # As a player drags the window's edge.
    xdotool windowmove "$window" 0 0
    xdotool windowsize "$window" 3840 2160
fi
sleep 1.5
read_geometry
[[ "${w}x${h}" == 3840x2160 ]] || fail "the window could not be made 3840x2160: ${w}x${h}"
xdotool key space
sleep 1.5
import -window "$window" "$work/large.png"
[[ -n "$shots" ]] && cp "$work/large.png" "$shots/window_3840x2160.png"
check_play_screen "$work/large.png" "3840x2160 (opened ${opened})"
# The top bar spans the picture, which stands between even bars: 1440 x 900 is 3456 wide here.
mapfile -t bands < <(bands_down "$work/large.png" 1152)
top_mid=$(((${bands[0]% *} + ${bands[0]#* }) / 2))
read -r first last < <(span_across "$work/large.png" "$top_mid")
((last - first > 3000)) || fail "the top bar spans ${first}..${last} of 3840: the picture is not scaled"
((${first} - (3839 - last) <= 4 && (3839 - last) - first <= 4)) ||
    fail "uneven bars: the top bar spans ${first}..${last}"
# A click in the middle of the upper left answer.
answer="${bands[2]}"
xdotool mousemove --window "$window" 1152 $(((${answer% *} + ${answer#* }) / 2)) click 1
sleep 0.5
xdotool key Escape
sleep 0.7
[[ -f "$log" ]] || fail "no log at $log"
row="$(tail -n 1 "$log")"
IFS=, read -r _ status _ _ _ _ _ correct wrong _ <<<"${row%$'\r'}"
[[ "$status" == stopped ]] || fail "unexpected row: $row"
((correct + wrong == 1)) || fail "the click on an answer in the scaled window chose nothing: $row"
stop_game

# --- Windows only: a 2560 x 1600 laptop at 150 % -------------------------------------------
if ((wine)); then
    set_dpi() {
        WINEPREFIX="$SALIM_WINEPREFIX" wineserver -w 2>/dev/null || true
        "${here}/../../scripts/wine_run.sh" reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
            /t REG_DWORD /d "$1" /f >/dev/null 2>&1
        WINEPREFIX="$SALIM_WINEPREFIX" wineserver -w 2>/dev/null || true
    }
    start_screen 2560x1600
    set_dpi 144
    trap 'set_dpi 96; cleanup' EXIT
    start_game
    read_geometry
    # The picture's 1440 x 900 at the display's 150 %, whole on the screen.
    [[ "${w}x${h}" == 2160x1350 ]] || fail "2560x1600 at 150 %: the window is ${w}x${h}, not 2160x1350"
    ((x >= 0 && y >= 0 && x + w <= 2560 && y + h <= 1600)) ||
        fail "2560x1600 at 150 %: the window at ${x},${y} is not whole on the screen"
    stop_game
    set_dpi 96
    trap cleanup EXIT
    echo "2560x1600 at 150 %: window ${w}x${h} at ${x},${y}"
fi
echo "window fit: whole on 1280x720 with all of the play screen; 3840x2160 drawn across the screen, a click there answered"
