# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that drive the real game under Xvfb (tests/desktop/xvfb_smoke.sh,
# tests/desktop/xvfb_double_click.sh, tests/package/package_test.sh, scripts/measure_idle.sh).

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
