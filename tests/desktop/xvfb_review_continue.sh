#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# A wrong answer that teaches, on the real game in a real X window (Xvfb): after a wrong answer
# the right answer's button is marked green in the window itself; the level's wrong answers are
# reviewed with T and left with Escape, which shows the level-complete screen exactly as before;
# and after a game left in the next level, C on the title goes on from that level in a new
# session whose answers carry the real level number. About 25 s. With SALIM_SCREENSHOT_DIR set,
# the marked answer and the review are kept there as PNG files.
# Usage: xvfb_review_continue.sh PATH_TO_salimsem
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
answers="$bin_dir/session_logs/torvek_68_salimsem_answers.csv"
work="$(mktemp -d)"
display=":$((500 + RANDOM % 400))"

# The answer buttons of a tall question in the 1440 x 900 window (the play screen's layout):
# columns at x 160 and 732, rows at y 616 and 736, 548 x 96 each.
button_x=(160 732 160 732)
button_y=(616 616 736 736)
# The pale green of the right answer's button after a wrong answer.
right_fill="srgb(226,244,233)"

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

rm -f "$log" "$answers"
start_xvfb "$display" || true
unset SDL_VIDEODRIVER

start_game() {
    start_game_window "$game" "$work"
}
start_game || start_game || fail "the game opened no window"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5

press() {
    xdotool key --window "$window" "$1"
}

shot() {
    import -silent -window "$window" "$work/$1.png"
}

pixel() {
    convert "$work/$1.png" -format "%[pixel:p{$2,$3}]" info:
}

# The fields of the answer log's last row.
last_answer() {
    tail -n 1 "$answers" | tr -d '\r'
}

keep() {
    if [[ -n "${SALIM_SCREENSHOT_DIR:-}" ]]; then
        mkdir -p "$SALIM_SCREENSHOT_DIR"
        cp "$work/$1.png" "$SALIM_SCREENSHOT_DIR/$2.png"
    fi
}

# 1. Levels played with Space (the focused first answer) until one holds a wrong answer; the
#    window is looked at during that answer's message.
press space
marked=""
level=0
while [[ -z "$marked" ]]; do
    level=$((level + 1))
    ((level <= 4)) || fail "four levels without one wrong answer"
    if ((level > 1)); then
        press space
    fi
    for _ in 1 2 3 4; do
        sleep 0.4
        press space
        sleep 0.25
        IFS=, read -r _ _ row_level _ _ correct _ correct_option _ <<<"$(last_answer)"
        [[ "$row_level" == "$level" ]] || fail "the answer was logged in level $row_level, not $level"
        if [[ "$correct" == 0 && -z "$marked" ]]; then
            shot wrong
            right=$((correct_option - 1))
            x=$((button_x[right] + 16))
            y=$((button_y[right] + 96 - 16))
            [[ "$(pixel wrong "$x" "$y")" == "$right_fill" ]] ||
                fail "the right answer ($correct_option) is not marked: $(pixel wrong "$x" "$y") at $x,$y"
            keep wrong play_wrong_marked
            marked=yes
        fi
        # The message lasts 1.2 s.
        sleep 1.2
    done
done

# 2. The level-complete screen, its review by T, and back with Escape.
sleep 0.5
shot complete
press t
sleep 0.5
shot review
keep review review
greens="$(convert "$work/review.png" -fill black +opaque "$right_fill" -fill white -opaque "$right_fill" \
    -format "%[fx:round(mean*w*h)]" info:)"
((greens > 1000)) || fail "the review shows no right answer's box ($greens green pixels)"
press Escape
sleep 0.5
shot back
differing="$(compare -metric AE "$work/complete.png" "$work/back.png" null: 2>&1 || true)"
[[ "$differing" == 0 ]] || fail "leaving the review did not show the level-complete screen again ($differing pixels)"

# 3. The next level is started, one question answered, and the game left: the title offers to go
#    on from that level, and C does so in a new session.
press space
sleep 0.6
press space
sleep 1.6
press Escape
sleep 0.5
rows_before="$(tail -n +2 "$log" | wc -l)"
next=$((level + 1))
press c
sleep 0.6
press space
sleep 0.3
IFS=, read -r _ _ row_level row_question _ <<<"$(last_answer)"
[[ "$row_level" == "$next" && "$row_question" == 1 ]] ||
    fail "C went on at level $row_level question $row_question, not level $next question 1"
sleep 1.4
press Escape
sleep 0.5
rows_after="$(tail -n +2 "$log" | wc -l)"
[[ "$rows_after" == $((rows_before + 1)) ]] || fail "the continued game wrote $((rows_after - rows_before)) rows"
IFS=, read -r _ status _ _ _ _ _ right wrong _ <<<"$(tail -n 1 "$log" | tr -d '\r')"
[[ "$status" == stopped && $((right + wrong)) == 1 ]] || fail "unexpected row: $(tail -n 1 "$log")"

/usr/bin/python3 "$(dirname "$0")/close_window.py" "$window"
for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
status=0
wait "$game_pid" || status=$?
game_pid=""
[[ "$status" == 0 ]] || fail "exit status $status"
rm -f "$log" "$answers"
echo "xvfb review and continue: a wrong answer marked the right one; T reviewed the level and Escape left it; C went on at level $next"
