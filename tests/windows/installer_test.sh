#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Tries the Windows installer under Wine, in the test prefix of scripts/wine_run.sh (whose user
# has a Hangul name): a silent install for the current user puts the programs, the Start menu
# and desktop shortcuts 살림셈표 and the entry in the list of installed programs in place; the
# game started through the Start menu shortcut keeps its row in %APPDATA%; a silent uninstall
# leaves no program file, shortcut or entry behind, and the player's log where it was.
# Needs Xvfb, xdotool and ImageMagick. Usage: installer_test.sh PATH_TO_salimsem-*-setup.exe
set -euo pipefail

# As on a Korean Windows: Wine's shell links keep the folder names in the narrow code page, and
# a Start menu shortcut to a program under C:\users\홍길동 needs the Korean one to resolve.
export SALIM_WINE_KOREAN=1

setup="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
wine_run="${here}/../../scripts/wine_run.sh"
prefix="${SALIM_WINEPREFIX:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/salimsem/wine-prefix}"
user="${SALIM_WINE_USER:-홍길동}"
profile="${prefix}/drive_c/users/${user}"
program_dir="${profile}/AppData/Local/Programs/salimsem"
start_menu_link="${profile}/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/살림셈표.lnk"
desktop_link="${profile}/Desktop/살림셈표.lnk"
appdata_log="${profile}/AppData/Roaming/salimsem/salimsem/session_logs/torvek_68_salimsem_sessions.csv"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\salimsem'
display=":$((90 + RANDOM % 400))"

cleanup() {
	[[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null || true
	[[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
	echo "FAIL: $*" >&2
	exit 1
}

rows_of() {
	[[ -f "$1" ]] && tail -n +2 "$1" | grep -c . || echo 0
}

# Waits up to $2 tenths of a second for the command in $1 to succeed.
wait_until() {
	for _ in $(seq "$2"); do
		eval "$1" && return 0
		sleep 0.1
	done
	return 1
}

# Every Wine process of this test shares the display of its Wine desktop, which the first one
# starts: the display comes first, and a server left running by an earlier suite (with its
# desktop on a display that is gone) is stopped, or the game would find no display to open.
Xvfb "$display" -screen 0 1500x990x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
wait_until 'xdpyinfo >/dev/null 2>&1' 50 || fail "Xvfb did not start"
WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true

# The first start makes the prefix; it must exist before its folders are looked at.
"$wine_run" cmd /c exit 0 >/dev/null 2>&1 || true
# A copy left by an earlier, interrupted run would hide what this one installs.
[[ -f "${program_dir}/uninstall.exe" ]] && "$wine_run" "${program_dir}/uninstall.exe" /S >/dev/null 2>&1 || true
wait_until '[[ ! -e "${program_dir}/salimsem.exe" ]]' 300 || rm -rf "$program_dir"

started=$SECONDS
"$wine_run" "$setup" /S >/dev/null 2>&1 || fail "the silent install failed"
echo "installer test: silent install in $((SECONDS - started)) s"
for file in salimsem.exe salimsem-report.exe OFL.txt LICENSE.txt NOTICES.txt RESEARCH_BASIS.md RESEARCH_BASIS.html \
	installed.txt uninstall.exe; do
	[[ -f "${program_dir}/${file}" ]] || fail "not installed: ${program_dir}/${file}"
done
[[ ! -e "${program_dir}/NotoSansKR-VF.ttf" ]] || fail "a font file beside the game would hide Malgun Gothic"
[[ -f "$start_menu_link" ]] || fail "no Start menu shortcut at $start_menu_link"
[[ -f "$desktop_link" ]] || fail "no desktop shortcut at $desktop_link"
# `reg query` prints in the console's code page, which has no Hangul; an exported file is UTF-16.
exported="$(mktemp --suffix=.reg)"
"$wine_run" reg export "$uninstall_key" "$exported" /y >/dev/null 2>&1 || fail "no entry in installed programs"
entry="$(iconv -f UTF-16 -t UTF-8 "$exported" | tr -d '\r')"
rm -f "$exported"
for value in '"DisplayName"="살림셈표"' '"DisplayVersion"="' '"Publisher"="' \
	'"DisplayIcon"="C:\\users\\'"${user}"'\\AppData\\Local\\Programs\\salimsem\\salimsem.exe,0"' \
	'"UninstallString"="\"C:\\users\\'"${user}"'\\AppData\\Local\\Programs\\salimsem\\uninstall.exe\""' \
	'"QuietUninstallString"="' '"EstimatedSize"=dword:'; do
	grep -qF "$value" <<<"$entry" || fail "the entry in installed programs lacks ${value}: ${entry}"
done

# --- The game, started through its Start menu shortcut -----------------------------------------
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
rows_before="$(rows_of "$appdata_log")"
start_output="$(mktemp)"
"$wine_run" start /wait /unix "$start_menu_link" >"$start_output" 2>&1 &
game_pid=$!
wait_until 'window="$(xdotool search --onlyvisible --name "^살림셈표$" 2>/dev/null | head -n1)" && [[ -n "$window" ]]' 600 ||
	fail "the shortcut opened no window 살림셈표: $(cat "$start_output")"
wait_until '(( $(import -window "$window" -format "%k" info: 2>/dev/null || echo 0) > 1 ))' 200 ||
	fail "the window stayed blank"
# `start` may return before the game ends; the window names the game's own process.
game_process="$(xdotool getwindowpid "$window")" || fail "the window names no process"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key space
sleep 1
xdotool key Escape
sleep 0.7
/usr/bin/python3 "${here}/../desktop/close_window.py" "$window"
wait_until '! kill -0 "$game_process" 2>/dev/null' 200 || fail "the game did not end"
wait "$game_pid" 2>/dev/null || true
game_pid=""
rm -f "$start_output"
[[ "$(rows_of "$appdata_log")" == "$((rows_before + 1))" ]] || fail "no new row in $appdata_log"
tail -n 1 "$appdata_log" | grep -q '^torvek_68_salimsem,stopped,' || fail "row: $(tail -n 1 "$appdata_log")"
[[ ! -e "${program_dir}/session_logs" ]] || fail "the installed game wrote beside itself"

# --- Silent uninstall ------------------------------------------------------------------------
log_before="$(sha256sum <"$appdata_log")"
# The uninstaller runs from a copy of itself in the temporary folder, so it returns at once.
"$wine_run" "${program_dir}/uninstall.exe" /S >/dev/null 2>&1 || fail "the silent uninstall failed"
wait_until '[[ ! -e "$program_dir" ]]' 300 || fail "left behind: $(ls -A "$program_dir")"
[[ ! -e "$start_menu_link" && ! -e "$desktop_link" ]] || fail "a shortcut was left behind"
"$wine_run" reg query "$uninstall_key" >/dev/null 2>&1 && fail "the installed-programs entry was left behind"
[[ "$(sha256sum <"$appdata_log")" == "$log_before" ]] || fail "the uninstaller changed the player's log"
echo "installer test: installed, started from the Start menu, uninstalled; the log stays with $(rows_of "$appdata_log") rows"
