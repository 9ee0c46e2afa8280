# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that drive the real game under Xvfb (tests/desktop/xvfb_*.sh,
# tests/package/package_test.sh, scripts/measure_idle.sh).

# Prints the id of the first visible window of process $1 once it is there and returns 0; returns
# 1 with nothing printed when none has appeared after ten seconds.
window_of_process() {
    local found
    for _ in $(seq 100); do
        found="$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1 || true)"
        if [[ -n "$found" ]]; then
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Starts Xvfb on display $1 with the game's 1500 x 990 screen, sets xvfb_pid and DISPLAY, and
# waits up to five seconds for it to answer. -noreset: by default Xvfb resets itself when its
# last client leaves (the readiness probe), and a game connecting during that reset gets no window.
start_xvfb() {
    Xvfb "$1" -screen 0 1500x990x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$1"
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Starts the game $1 with its output in $2/stdout and $2/stderr, and sets game_pid and window (its
# first visible window); returns 0. With no window after ten seconds it says so with the game's
# output, ends the game and returns 1: a game that connects while a fresh Xvfb settles may get no
# window, so the callers try twice.
start_game_window() {
    "$1" >"$2/stdout" 2>"$2/stderr" &
    game_pid=$!
    window="$(window_of_process "$game_pid")" && return 0
    echo "$(basename "$0"): no window from process $game_pid after 10 s; its output:" >&2
    cat "$2/stderr" "$2/stdout" >&2
    kill -9 "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    return 1
}
