#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Measures what a still screen costs, as a player's machine runs the game:
#   - the real desktop executable in a real X window (Xvfb, 1500 x 990): the share of one core
#     that the process uses, idle on the title, the play screen, the feedback moment (the second
#     after an answer) and the level-complete screen;
#   - the browser version in headless Chromium: the share of time the page's main thread is busy
#     (Performance.getMetrics TaskDuration), idle on the title menu and on the play screen.
# Usage: scripts/measure_idle.sh [--game PATH] [--web DIR] [--seconds N] [--desktop-only|--web-only]
#                                [--screen WxH] [--window WxH]
# Defaults: build/release/bin/salimsem, build/wasm/web, 15 seconds a screen (10 in the browser).
# --screen gives Xvfb another screen size; --window makes the game's window that size once it
# is open (as a player drags its edge or maximises it), so that the picture is drawn scaled.
# Needs: Xvfb, xdotool, x11-utils (make test installs them), and for the browser `make web` and
# tests/web's node_modules (npm ci in tests/web).
set -euo pipefail

REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${REPO_ROOT}/build/release/bin/salimsem"
web_dir="${REPO_ROOT}/build/wasm/web"
# shellcheck source=x11_window.sh
source "${REPO_ROOT}/scripts/x11_window.sh"
seconds=15
screen=1500x990
window_size=""
run_desktop=1
run_web=1
while (($#)); do
    case "$1" in
    --game) game="$2"; shift 2 ;;
    --web) web_dir="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --screen) screen="$2"; shift 2 ;;
    --window) window_size="$2"; shift 2 ;;
    --desktop-only) run_web=0; shift ;;
    --web-only) run_desktop=0; shift ;;
    *) echo "usage: $0 [--game PATH] [--web DIR] [--seconds N] [--desktop-only|--web-only] [--screen WxH] [--window WxH]" >&2; exit 2 ;;
    esac
done

# CPU time of every thread of a process in nanoseconds (the scheduler's own count, which is
# finer than the clock ticks of /proc/PID/stat).
cpu_ns() {
    local total=0 ns
    for f in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$f" 2>/dev/null || continue
        total=$((total + ns))
    done
    echo "$total"
}

# The share of one core that process $1 uses over $2 seconds, in per cent.
core_share() {
    local pid="$1" span="$2" start_cpu end_cpu start_wall end_wall
    start_cpu="$(cpu_ns "$pid")"
    start_wall="$(date +%s%N)"
    sleep "$span"
    end_cpu="$(cpu_ns "$pid")"
    end_wall="$(date +%s%N)"
    awk -v c=$((end_cpu - start_cpu)) -v w=$((end_wall - start_wall)) 'BEGIN { printf "%.2f", 100 * c / w }'
}

measure_desktop() {
    local work display xvfb_pid game_pid window
    work="$(mktemp -d)"
    display=":$((90 + RANDOM % 400))"
    Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    # The game's log goes beside a copy's executable, so a measurement writes no real log.
    cp "$game" "$work/salimsem"
    for font in "$(dirname "$game")"/*.ttf; do
        [[ -e "$font" ]] && cp "$font" "$work/"
    done
    trap 'kill ${game_pid:+"$game_pid"} "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' RETURN
    export DISPLAY="$display"
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    (unset SDL_VIDEODRIVER; exec "$work/salimsem" >/dev/null 2>&1) &
    game_pid=$!
    window="$(window_of_process "$game_pid")" || { echo "the game opened no window" >&2; return 1; }
    if [[ -n "$window_size" ]]; then
        xdotool windowmove "$window" 0 0
        xdotool windowsize "$window" "${window_size%x*}" "${window_size#*x}"
        echo "desktop window: $(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')"
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    key() { xdotool key --window "$window" "$1"; }

    sleep 2
    echo "desktop title screen:    $(core_share "$game_pid" "$seconds") % of one core"
    key space
    sleep 1
    echo "desktop play screen:     $(core_share "$game_pid" "$seconds") % of one core"
    key space
    sleep 0.1
    # The message stays 70 frames (about 1.2 s); one second of it is measured.
    echo "desktop feedback moment: $(core_share "$game_pid" 1) % of one core"
    sleep 1
    for _ in 1 2 3; do
        key space
        sleep 1.6
    done
    echo "desktop level complete:  $(core_share "$game_pid" "$seconds") % of one core"
    key Escape
    /usr/bin/python3 "${REPO_ROOT}/tests/desktop/close_window.py" "$window" || kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

if ((run_desktop)); then
    [[ -x "$game" ]] || { echo "no game at $game (make build)" >&2; exit 1; }
    echo "desktop: $game under Xvfb ${screen}, ${seconds} s a screen"
    measure_desktop
fi
if ((run_web)); then
    [[ -d "${REPO_ROOT}/tests/web/node_modules" ]] || (cd "${REPO_ROOT}/tests/web" && npm ci --no-audit --no-fund >/dev/null)
    SALIM_WEB_DIR="$web_dir" node "${REPO_ROOT}/tests/web/measure_idle.js" "$((seconds < 10 ? seconds : 10))"
fi
