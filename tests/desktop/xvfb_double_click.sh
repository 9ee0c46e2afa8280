#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# A double click as older players give one "to be sure", on the real game in a real X window
# (Xvfb): the second click of a double click on the title screen, where the first answer button
# of the question it brings will be, answers nothing; a single click 0.6 s after the question
# has appeared answers; and a double click on a level-complete screen answers nothing of the
# next level. About 15 s. Each game is left with Escape and its "stopped" row in the log beside the
# executable is read.
# Usage: xvfb_double_click.sh PATH_TO_salimsem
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
display=":$((500 + RANDOM % 400))"

# A point of the first answer button whether the question is short or tall (1440 x 900 window):
# the buttons' columns start at x 160, the first row lies between y 536 and 662 or 616 and 712.
answer_x=400
answer_y=640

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
# As in xvfb_smoke.sh: a start that shows no window is killed before it logs and tried again.
start_game() {
    start_game_window "$game" "$work"
}
start_game || start_game || fail "the game opened no window"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5

# Clicks the primary button $1 times, 80 ms apart, on the first answer's place.
click_answer() {
    xdotool mousemove --window "$window" "$answer_x" "$answer_y" click --repeat "$1" --delay 80 1
}

# Leaves the game with Escape and checks the number of rows and the answers of the last one.
leave_and_expect() {
    local rows_expected="$1" answers_expected="$2" what="$3" rows
    xdotool key --window "$window" Escape
    sleep 0.5
    [[ -f "$log" ]] || fail "$what: no log file at $log"
    rows="$(tail -n +2 "$log")"
    [[ "$(wc -l <<<"$rows")" == "$rows_expected" ]] || fail "$what: expected $rows_expected rows, got: $rows"
    IFS=, read -r _ status _ _ _ _ _ correct wrong _ <<<"$(tail -n 1 <<<"$rows")"
    [[ "$status" == stopped ]] || fail "$what: unexpected row: $(tail -n 1 <<<"$rows")"
    [[ "$((correct + wrong))" == "$answers_expected" ]] ||
        fail "$what: $((correct + wrong)) answers instead of $answers_expected: $(tail -n 1 <<<"$rows")"
}

# 1. A double click on the title screen starts the game and leaves its first question unanswered.
click_answer 2
sleep 0.3
leave_and_expect 1 0 "double click on the title screen"

# 2. A single click starts it again; one more, 0.6 s after the question appeared, answers it.
click_answer 1
sleep 0.6
click_answer 1
sleep 0.3
leave_and_expect 2 1 "a click 0.6 s after the question"

# 3. A level played with the keyboard (Space answers the focused first answer), then a double
#    click on its complete screen: the next level starts and its first question is not answered
#    by it, but by one more click 0.6 s later (which shows that the double click came after the
#    last message and started the level).
xdotool key --window "$window" space
for _ in 1 2 3 4; do
    sleep 0.3
    xdotool key --window "$window" space
    # The message lasts 1.2 s.
    sleep 1.6
done
sleep 0.5
click_answer 2
sleep 0.6
click_answer 1
sleep 0.3
leave_and_expect 3 5 "double click on the level-complete screen"

/usr/bin/python3 "$(dirname "$0")/close_window.py" "$window"
for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
status=0
wait "$game_pid" || status=$?
game_pid=""
[[ "$status" == 0 ]] || fail "exit status $status"
rm -f "$log"
echo "xvfb double click: a double click answers nothing on the title and level-complete screens; a click 0.6 s after the question answers"
