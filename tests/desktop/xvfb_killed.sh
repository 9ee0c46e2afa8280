#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Nothing lost whatever ends the game, on the real game in a real X window (Xvfb): a game killed
# with SIGKILL (as a power cut, an out-of-memory kill or a forced shutdown ends it) after two
# answers, one killed between the second answer's row and anything after it (stopped there by
# gdb), and one killed on the level-complete screen: each time the next start finds exactly one
# "stopped" row for the session, counting its answers, and closing the game adds no second.
# About 40 s. Usage: xvfb_killed.sh PATH_TO_salimsem
set -euo pipefail
# shellcheck source=../../scripts/x11_window.sh
source "$(dirname "$0")/../../scripts/x11_window.sh"

game="$1"
bin_dir="$(cd "$(dirname "$game")" && pwd)"
# These runs play at the quick pace that 틀려도 바로 넘어가기 chooses (N on the title), in which
# a wrong answer's message goes by itself; xvfb_marks_stay.sh plays the default, which waits.
settings="$bin_dir/session_logs/settings.csv"
quick_pace() {
    mkdir -p "$bin_dir/session_logs"
    printf 'setting,value\r\nquick_after_wrong,on\r\n' >"$settings"
}
quick_pace
logs="$bin_dir/session_logs"
log="$logs/torvek_68_salimsem_sessions.csv"
answers="$logs/torvek_68_salimsem_answers.csv"
work="$(mktemp -d)"
display=":$((500 + RANDOM % 400))"

cleanup() {
    rm -f "$settings"
    [[ -n "${game_pid:-}" ]] && kill -9 "$game_pid" 2>/dev/null || true
    [[ -n "${gdb_pid:-}" ]] && kill -9 "$gdb_pid" 2>/dev/null || true
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -f "$log" ]] && { echo "--- session log:" >&2; cat "$log" >&2; }
    [[ -f "$answers" ]] && { echo "--- answer log:" >&2; cat "$answers" >&2; }
    exit 1
}

start_xvfb "$display" || true
unset SDL_VIDEODRIVER

# Sets game_pid and window; with "gdb" first, the game runs under gdb, which kills it at the
# second write of its open session's row, the moment after the second answer's row.
start_game() {
    if [[ "${1:-}" == gdb ]]; then
        gdb -q -batch -nx -ex 'set pagination off' -ex 'set breakpoint pending on' \
            -ex 'break salim::OpenRowFile::write' -ex 'ignore 1 1' -ex run -ex 'info frame' \
            -ex kill --args "$game" >"$work/gdb.out" 2>&1 &
        gdb_pid=$!
        for _ in $(seq 100); do
            game_pid="$(pgrep -P "$gdb_pid" -f "$game" | head -n1 || true)"
            [[ -n "$game_pid" ]] && break
            sleep 0.1
        done
        [[ -n "$game_pid" ]] || { cat "$work/gdb.out" >&2; return 1; }
    else
        "$game" >"$work/stdout" 2>"$work/stderr" &
        game_pid=$!
    fi
    window="$(window_of_process "$game_pid")" || return 1
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 0.5
}

press() {
    xdotool key --window "$window" "$1"
}

rows() {
    [[ -f "$1" ]] && tail -n +2 "$1" | grep -c . || echo 0
}

answer() {
    sleep 0.4
    press space
    # The message lasts 1.2 s.
    sleep 1.6
}

kill_game() {
    kill -9 "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

close_game() {
    /usr/bin/python3 "$(dirname "$0")/close_window.py" "$window"
    for _ in $(seq 50); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

# The next start, then the window closed: one stopped row for the killed session, with
# `$1` answers, and nothing more after the close.
expect_one_row_after_restart() {
    local want="$1" what="$2"
    start_game || fail "$what: the game opened no window on the next start"
    [[ "$(rows "$log")" == 1 ]] || fail "$what: the next start left $(rows "$log") rows"
    close_game
    [[ "$(rows "$log")" == 1 ]] || fail "$what: closing the game left $(rows "$log") rows"
    IFS=, read -r _ status started ended duration _ _ right wrong _ _ score <<<"$(tail -n 1 "$log" | tr -d '\r')"
    [[ "$status" == stopped ]] || fail "$what: the row's status is $status"
    [[ $((right + wrong)) == "$want" ]] || fail "$what: the row counts $((right + wrong)) answers, not $want"
    [[ "$score" == "$right" ]] || fail "$what: score $score beside $right right answers"
    [[ "$ended" > "$started" || "$ended" == "$started" ]] || fail "$what: ended $ended before $started"
    local first_answer_started
    first_answer_started="$(tail -n 1 "$answers" | cut -d, -f2)"
    [[ "$first_answer_started" == "$started" ]] || fail "$what: the row's start $started is not its answers' $first_answer_started"
    ls "$logs" | grep -q '_open_session_' && fail "$what: an open session's file was left: $(ls "$logs")"
    echo "$what: one stopped row, $want answers, ended $ended ($duration s)"
}

# 1. Killed after two answers.
rm -rf "$logs"
quick_pace
start_game || start_game || fail "the game opened no window"
press space
answer
answer
[[ "$(rows "$answers")" == 2 ]] || fail "two answers gave $(rows "$answers") answer rows"
kill_game
[[ "$(rows "$log")" == 0 ]] || fail "the killed game wrote $(rows "$log") rows itself"
expect_one_row_after_restart 2 "killed after two answers"

# 2. Killed between the second answer's row and its session's row.
rm -rf "$logs"
quick_pace
start_game gdb || fail "the game opened no window under gdb"
press space
answer
sleep 0.4
press space
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "gdb did not stop the game at its second answer: $(cat "$work/gdb.out")"
wait "$gdb_pid" 2>/dev/null || true
gdb_pid=""
game_pid=""
grep -q "Breakpoint 1" "$work/gdb.out" || fail "the game ended without reaching its second row: $(cat "$work/gdb.out")"
[[ "$(rows "$answers")" == 2 ]] || fail "the second answer's row is missing: $(rows "$answers") answer rows"
expect_one_row_after_restart 2 "killed between the answer's row and the session's"

# 3. Killed on the level-complete screen.
rm -rf "$logs"
quick_pace
start_game || fail "the game opened no window"
press space
for _ in 1 2 3 4; do
    answer
done
sleep 0.5
kill_game
[[ "$(rows "$answers")" == 4 ]] || fail "a level gave $(rows "$answers") answer rows"
expect_one_row_after_restart 4 "killed on the level-complete screen"

rm -rf "$logs"
quick_pace
echo "xvfb killed: every killed game's session got one stopped row at the next start"
