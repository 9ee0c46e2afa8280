#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the real game executable in a real X window (Xvfb, 1500 x 990 screen) the way a person
# would: checks the banner, the window's size and caption, that Space starts a game and Escape
# leaves it while R's reading aloud is under way, with one "stopped" row in the log beside the
# executable, and that closing the window ends the process with status 0 and no second row.
# Usage: xvfb_smoke.sh PATH_TO_salimsem
set -euo pipefail
# shellcheck source=../../scripts/x11_window.sh
source "$(dirname "$0")/../../scripts/x11_window.sh"

game="$1"
bin_dir="$(cd "$(dirname "$game")" && pwd)"
# These runs play at the quick pace that 틀려도 바로 넘어가기 chooses (N on the title), in which
# a wrong answer's message goes by itself; xvfb_marks_stay.sh plays the default, which waits.
settings="$bin_dir/session_logs/settings.csv"
mkdir -p "$bin_dir/session_logs"
printf 'setting,value\r\nquick_after_wrong,on\r\n' >"$settings"
log="$bin_dir/session_logs/torvek_68_salimsem_sessions.csv"
work="$(mktemp -d)"
display=":$((90 + RANDOM % 400))"

cleanup() {
    rm -f "$settings"
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -f "$log"
start_xvfb "$display" || true

unset SDL_VIDEODRIVER
# Starts the game and waits up to ten seconds for its window. Xvfb runs with -noreset: by
# default it resets itself when its last client leaves (here the probe above), and a game that
# connected during that reset ran on without a window in about one start in fifteen. Should a
# window still not appear, the start is reported, killed before it has a session to log, and
# the game is started once more.
start_game() {
    start_game_window "$game" "$work"
}
start_game || start_game || fail "the game opened no window"
caption="$(xprop -id "$window" _NET_WM_NAME)"
[[ "$caption" == '_NET_WM_NAME(UTF8_STRING) = "살림셈표"' ]] || fail "caption: $caption"

geometry="$(xwininfo -id "$window")"
width="$(awk '/Width:/ {print $2}' <<<"$geometry")"
height="$(awk '/Height:/ {print $2}' <<<"$geometry")"
[[ "$width" == 1440 && "$height" == 900 ]] || fail "window is ${width}x${height}, not 1440x900"

expected_banner="$(printf '%s\n' \
    '============================================================' \
    '살림셈표' \
    '수입과 지출을 보고 남은 돈을 헤아려 보세요.' \
    '============================================================' \
    '현재 플랫폼: Linux')"
sleep 0.5
[[ "$(cat "$work/stdout")" == "$expected_banner" ]] || fail "banner was: $(cat "$work/stdout")"

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" space
sleep 0.5
# The question is read aloud (or silently, without a sound device) while the game goes on.
xdotool key --window "$window" r
sleep 0.5
xdotool key --window "$window" Escape
sleep 0.5

[[ -f "$log" ]] || fail "no log file at $log"
rows="$(tail -n +2 "$log")"
[[ "$(wc -l <<<"$rows")" == 1 ]] || fail "expected one row, got: $rows"
IFS=, read -r game_key status _ _ _ language _ correct wrong _ _ score <<<"${rows%$'\r'}"
[[ "$game_key" == torvek_68_salimsem && "$status" == stopped && "$language" == ko ]] ||
    fail "unexpected row: $rows"
[[ "$correct" == 0 && "$wrong" == 0 && "${score%$'\r'}" == 0 ]] || fail "answers in row: $rows"

/usr/bin/python3 "$(dirname "$0")/close_window.py" "$window"
status=0
for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
wait "$game_pid" || status=$?
game_pid=""
[[ "$status" == 0 ]] || fail "exit status $status"
[[ "$(tail -n +2 "$log" | wc -l)" == 1 ]] || fail "closing the window wrote another row"
rm -f "$log"
echo "xvfb smoke: window 1440x900 '살림셈표', banner, one stopped row, exit 0"
