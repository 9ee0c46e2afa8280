#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The title's line of the days trained this week, on the real game in a real X window (Xvfb),
# from logs prepared for today: with a goal of 1 in settings.csv the line says it is met; the key
# W makes the goal 2, kept in settings.csv beside the other setting, and the line is the shorter
# one that names the goal only; without any log the line reads calmly with no days. The line's
# width in the picture tells the three apart. About 15 s.
# With SALIM_SCREENSHOT_DIR set, the title with the line is kept there.
# Usage: xvfb_week.sh PATH_TO_salimsem
set -euo pipefail
# shellcheck source=../../scripts/x11_window.sh
source "$(dirname "$0")/../../scripts/x11_window.sh"

game="$1"
bin_dir="$(cd "$(dirname "$game")" && pwd)"
logs="$bin_dir/session_logs"
settings="$logs/settings.csv"
log="$logs/torvek_68_salimsem_sessions.csv"
answers="$logs/torvek_68_salimsem_answers.csv"
work="$(mktemp -d)"
display=":$((500 + RANDOM % 400))"

cleanup() {
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
    rm -f "$settings" "$log" "$answers"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A game today just after midnight and one a week earlier, which is another week.
today="$(date +%F)"
week_before="$(date -d "$today -7 days" +%F)"
mkdir -p "$logs"
printf 'game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,wrong_actions,hints_used,restarts,score\r\n' >"$log"
printf 'game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms\r\n' >"$answers"
for day in "$week_before" "$today"; do
    printf 'torvek_68_salimsem,stopped,%sT00:00:01,%sT00:00:09,8,ko,0,1,0,0,0,1\r\n' "$day" "$day" >>"$log"
    printf 'torvek_68_salimsem,%sT00:00:01,1,1,left,1,2,2,4000\r\n' "$day" >>"$answers"
done
printf 'setting,value\r\nquick_after_wrong,on\r\nweekly_goal,1\r\n' >"$settings"

start_xvfb "$display" || true
unset SDL_VIDEODRIVER

press() {
    xdotool key --window "$window" "$1"
}

shot() {
    import -silent -window "$window" "$work/$1.png"
}

# The width of the ink in the band of the week's line (the title drawn at 1440 x 900: the line
# centred at y 450), in the picture's own pixels.
line_width() {
    python3 - "$work/$1.png" <<'PY'
import subprocess, sys
png = sys.argv[1]
w, h = map(int, subprocess.run(["identify", "-format", "%w %h", png], check=True,
                               capture_output=True, text=True).stdout.split())
top, bottom = round(h * 428 / 900), round(h * 472 / 900)
raw = subprocess.run(["convert", png, "-crop", f"{w}x{bottom - top}+0+{top}", "-colorspace",
                      "gray", "-depth", "8", "gray:-"], check=True, capture_output=True).stdout
columns = [x for x in range(w) if any(raw[y * w + x] < 128 for y in range(bottom - top))]
print(columns[-1] - columns[0] + 1 if columns else 0)
PY
}

run_title() {
    start_game_window "$game" "$work" || start_game_window "$game" "$work" ||
        fail "the game opened no window"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 0.8
}

stop_game() {
    /usr/bin/python3 "$(dirname "$0")/close_window.py" "$window"
    for _ in $(seq 50); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [[ "$status" == 0 ]] || fail "exit status $status"
}

run_title
shot met
met="$(line_width met)"
if [[ -n "${SALIM_SCREENSHOT_DIR:-}" ]]; then
    mkdir -p "$SALIM_SCREENSHOT_DIR"
    cp "$work/met.png" "$SALIM_SCREENSHOT_DIR/title_week.png"
fi
press w
sleep 0.5
shot short
short="$(line_width short)"
stop_game
grep -q $'^weekly_goal,2\r$' "$settings" || fail "W did not keep the goal 2: $(cat "$settings")"
grep -q $'^quick_after_wrong,on\r$' "$settings" || fail "W lost the other setting: $(cat "$settings")"

rm -f "$log" "$answers"
run_title
shot none
none="$(line_width none)"
stop_game

echo "line widths: met $met, short of the goal $short, no days $none"
((met > short + 40)) || fail "the line did not say the goal is met ($met against $short)"
((short > none + 40)) || fail "the line of no days is not the shorter one ($short against $none)"
((none > 100)) || fail "no line of the week without logs ($none)"
echo "xvfb week: the title's line said the goal of 1 met, W made it 2 (kept in settings.csv), and with no logs the line named the goal only"
