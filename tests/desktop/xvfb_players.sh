#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Players on the real game in a real X window (Xvfb): with two players in players.csv the title
# asks who plays; the key 2 chooses the second, whose session and answer go into her own folder
# while the first player's files stay byte for byte as they were; then the caregiver's screen
# (P) adds a player after the key A is held for three seconds and the name is typed. About 20 s.
# With SALIM_SCREENSHOT_DIR set, the question and the caregiver's screen are kept there.
# Usage: xvfb_players.sh PATH_TO_salimsem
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
logs="$bin_dir/session_logs"
log="$logs/torvek_68_salimsem_sessions.csv"
answers="$logs/torvek_68_salimsem_answers.csv"
hers="$logs/영희"
work="$(mktemp -d)"
display=":$((500 + RANDOM % 400))"

cleanup() {
    rm -f "$settings"
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work" "$hers" "$logs/Minsu"
    rm -f "$log" "$answers" "$logs/players.csv"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The first player's logs as an earlier game left them, and the list of two players: 철수 (the
# first, who keeps the log folder's own files) played last, so 영희 is the second button.
mkdir -p "$logs"
rm -rf "$hers" "$logs/Minsu"
printf 'game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,wrong_actions,hints_used,restarts,score\r\ntorvek_68_salimsem,stopped,2026-12-17T09:00:00,2026-12-17T09:05:00,300,ko,0,1,0,0,0,1\r\n' >"$log"
printf 'game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms\r\ntorvek_68_salimsem,2026-12-17T09:00:00,1,1,left,1,2,2,4000\r\n' >"$answers"
printf 'name,folder,last_played_at,removed_at\r\n철수,,2026-12-18T09:00:00,\r\n영희,영희,2026-12-17T09:00:00,\r\n' >"$logs/players.csv"
cp "$log" "$work/first_sessions.csv"
cp "$answers" "$work/first_answers.csv"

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

keep() {
    if [[ -n "${SALIM_SCREENSHOT_DIR:-}" ]]; then
        mkdir -p "$SALIM_SCREENSHOT_DIR"
        cp "$work/$1.png" "$SALIM_SCREENSHOT_DIR/$2.png"
    fi
}

# 1. The question, then the second player by the key 2, one answer and back to the title.
shot chooser
keep chooser players_title_xvfb
press space 2>/dev/null || true
sleep 0.3
[[ ! -e "$hers" ]] || fail "Space on the question started a game"
# Space chose the focused first name (철수); B goes back to the question. Each key waits for
# the screen before it to stand (a second on a loaded machine), or 2 and Space would go to
# the screen before and a game start as 철수.
press b
sleep 1
press 2
sleep 1
press space
sleep 1
press space
sleep 1.6
press Escape
sleep 0.5
[[ -f "$hers/torvek_68_salimsem_sessions.csv" ]] || fail "no session log in the second player's folder"
rows="$(tail -n +2 "$hers/torvek_68_salimsem_sessions.csv" | tr -d '\r')"
IFS=, read -r _ status _ _ _ _ _ right wrong _ <<<"$rows"
[[ "$(wc -l <<<"$rows")" == 1 && "$status" == stopped && $((right + wrong)) == 1 ]] ||
    fail "unexpected rows in her log: $rows"
[[ "$(tail -n +2 "$hers/torvek_68_salimsem_answers.csv" | wc -l)" == 1 ]] ||
    fail "her answer log does not hold one answer"
cmp -s "$log" "$work/first_sessions.csv" || fail "the first player's session log changed"
cmp -s "$answers" "$work/first_answers.csv" || fail "the first player's answer log changed"
grep -q '^영희,영희,20[0-9-]*T' "$logs/players.csv" || fail "her time of play was not noted"
grep -q '^영희,영희,2026-12-17T09:00:00,' "$logs/players.csv" && fail "her time of play is the old one"

# 2. The caregiver's screen: A held for three seconds opens the name, typed and entered.
press p
sleep 0.4
shot manage
keep manage players_manage_xvfb
xdotool keydown --window "$window" a
sleep 1
xdotool keyup --window "$window" a
sleep 0.3
press Return
sleep 0.3
grep -q Minsu "$logs/players.csv" && fail "a hold of one second added a player"
xdotool keydown --window "$window" a
sleep 3.6
xdotool keyup --window "$window" a
sleep 0.3
xdotool type --window "$window" --delay 60 "Minsu"
sleep 0.3
press Return
sleep 0.4
grep -q $'^Minsu,Minsu,,\r$' "$logs/players.csv" || fail "Minsu was not added: $(cat "$logs/players.csv")"
press Escape
sleep 0.3

/usr/bin/python3 "$(dirname "$0")/close_window.py" "$window"
for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
status=0
wait "$game_pid" || status=$?
game_pid=""
[[ "$status" == 0 ]] || fail "exit status $status"
echo "xvfb players: the key 2 chose the second player, whose rows went into her folder with the first player's files unchanged; A held three seconds added a player"
