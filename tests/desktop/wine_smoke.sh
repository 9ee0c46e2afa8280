#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the real salimsem.exe under Wine in an X window (Xvfb, 1500 x 990 screen), as a player on
# Windows would, from a folder with a Hangul name: the window 살림셈표 appears, Space starts a
# game, Return answers, Escape leaves it with exactly one "stopped" row holding that answer in
# session_logs beside the portable copy, and closing the window ends the game with status 0. The
# same executable with the installer's installed.txt beside it keeps its row in the user's
# %APPDATA% (under the Hangul user name of scripts/wine_run.sh) and nothing beside itself.
# Prints the seconds from the start to the first drawn frame.
# Usage: wine_smoke.sh PATH_TO_salimsem.exe [SCREENSHOT.png]
set -euo pipefail

exe="$1"
screenshot="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
wine_run="${here}/../../scripts/wine_run.sh"
prefix="${SALIM_WINEPREFIX:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/salimsem/wine-prefix}"
user="${SALIM_WINE_USER:-홍길동}"
log_name="torvek_68_salimsem_sessions.csv"
appdata_log="${prefix}/drive_c/users/${user}/AppData/Roaming/salimsem/salimsem/session_logs/${log_name}"
work="$(mktemp -d)"
display=":$((90 + RANDOM % 400))"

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

# Prints the game's window once it shows, or fails after a minute (Wine's first start takes a few
# seconds, and more on a busy machine).
wait_for_window() {
	local found
	for _ in $(seq 600); do
		found="$(xdotool search --onlyvisible --name '^살림셈표$' 2>/dev/null | head -n1 || true)"
		if [[ -n "$found" ]]; then
			echo "$found"
			return 0
		fi
		kill -0 "$game_pid" 2>/dev/null || return 1
		sleep 0.1
	done
	return 1
}

# Waits until the window shows more than one colour: the first frame has been drawn.
wait_for_picture() {
	for _ in $(seq 200); do
		colours="$(import -window "$1" -format '%k' info: 2>/dev/null || echo 0)"
		((colours > 1)) && return 0
		sleep 0.1
	done
	return 1
}

rows_of() {
	[[ -f "$1" ]] && tail -n +2 "$1" | grep -c . || echo 0
}

# Starts the copy at $1 and leaves its window id in $window.
start_game() {
	local started
	started="$(date +%s.%N)"
	(cd "$(dirname "$1")" && exec "$wine_run" "$(basename "$1")") >"$work/stdout" 2>"$work/stderr" &
	game_pid=$!
	window="$(wait_for_window)" || fail "no window 살림셈표"
	wait_for_picture "$window" || fail "the window stayed blank"
	first_frame="$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')"
	xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

close_game() {
	/usr/bin/python3 "${here}/close_window.py" "$window"
	local status=0
	for _ in $(seq 100); do
		kill -0 "$game_pid" 2>/dev/null || break
		sleep 0.1
	done
	wait "$game_pid" || status=$?
	game_pid=""
	[[ "$status" == 0 ]] || fail "exit status $status"
}

Xvfb "$display" -screen 0 1500x990x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do
	xdpyinfo >/dev/null 2>&1 && break
	sleep 0.1
done
unset SDL_VIDEODRIVER SDL_AUDIODRIVER

# --- A portable copy in a folder with a Hangul name -------------------------------------------
portable="${work}/살림셈표 복사본"
mkdir -p "$portable"
cp "$exe" "${portable}/salimsem.exe"
appdata_rows_before="$(rows_of "$appdata_log")"
start_game "${portable}/salimsem.exe"
echo "wine smoke: first frame after ${first_frame} s"
geometry="$(xwininfo -id "$window")"
width="$(awk '/Width:/ {print $2}' <<<"$geometry")"
height="$(awk '/Height:/ {print $2}' <<<"$geometry")"
[[ "$width" == 1440 && "$height" == 900 ]] || fail "window is ${width}x${height}, not 1440x900"

xdotool key space
sleep 1
[[ -n "$screenshot" ]] && import -window "$window" "$screenshot"
xdotool key Return
sleep 0.7
xdotool key Escape
sleep 0.7

log="${portable}/session_logs/${log_name}"
[[ -f "$log" ]] || fail "no log beside the portable copy at $log"
[[ "$(rows_of "$log")" == 1 ]] || fail "expected one row, got: $(cat "$log")"
row="$(tail -n 1 "$log")"
[[ "$row" == *$'\r' ]] || fail "the row does not end in CR LF"
IFS=, read -r game_key status _ _ _ language _ correct wrong _ _ _ <<<"${row%$'\r'}"
[[ "$game_key" == torvek_68_salimsem && "$status" == stopped && "$language" == ko ]] ||
	fail "unexpected row: $row"
((correct + wrong == 1)) || fail "the key press gave no answer: $row"
[[ "$(head -n 1 "$log")" == $'game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,wrong_actions,hints_used,restarts,score\r' ]] ||
	fail "header: $(head -n 1 "$log")"
close_game
[[ "$(rows_of "$log")" == 1 ]] || fail "closing the window wrote another row"
[[ "$(rows_of "$appdata_log")" == "$appdata_rows_before" ]] || fail "the portable copy wrote into %APPDATA%"

# --- The same program as the installer leaves it --------------------------------------------
installed="${work}/설치된 곳"
mkdir -p "$installed"
cp "$exe" "${installed}/salimsem.exe"
printf 'installed\r\n' >"${installed}/installed.txt"
start_game "${installed}/salimsem.exe"
xdotool key space
sleep 1
xdotool key Escape
sleep 0.7
close_game
[[ ! -e "${installed}/session_logs" ]] || fail "the installed copy wrote beside itself"
[[ "$(rows_of "$appdata_log")" == "$((appdata_rows_before + 1))" ]] ||
	fail "the installed copy's row is not in ${appdata_log}"
tail -n 1 "$appdata_log" | grep -q '^torvek_68_salimsem,stopped,' || fail "appdata row: $(tail -n 1 "$appdata_log")"

echo "wine smoke: window 1440x900 '살림셈표', an answer, one stopped row beside the portable copy, one in %APPDATA% for the installed copy, exit 0"
