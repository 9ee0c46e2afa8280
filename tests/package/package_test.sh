#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package end to end, as a family member would meet it: checks the package with
# lintian, the menu entry with desktop-file-validate and the metadata with appstreamcli; installs
# it with apt-get; starts the game from the menu entry's command line under Xvfb as root (the
# hardest case for "nothing is written under /usr"), checks the caption and that the installed
# font is the one in use, plays Space then Escape and closes the window; finds one "stopped" row
# in the per-user log; and removes the package again, leaving no file of it behind.
# The player's home is a temporary folder, so no row is left for other tests to find.
# Usage: package_test.sh BUILD_DIR   (the package preset's folder, after `cpack --preset package`)
set -euo pipefail

build_dir="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../../scripts/x11_window.sh
source "$here/../../scripts/x11_window.sh"
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")"
deb="$build_dir/salimsem_${version}_$(dpkg --print-architecture).deb"
app_id="kr.salimsem.salimsem"
log_name="torvek_68_salimsem_sessions.csv"

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
# Other programs on the machine may be installing packages at the same time.
apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -qq)

work="$(mktemp -d)"
installed=0
cleanup() {
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    if ((installed)); then
        "${apt_get[@]}" remove salimsem >/dev/null 2>&1 || true
    fi
    # A faulty game may have left its log beside the executable, where the package no longer
    # removes it.
    if [[ -n "${stray_log_dir:-}" && -e "$stray_log_dir" ]]; then
        "${sudo_cmd[@]}" rm -rf "$stray_log_dir"
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

package_state() {
    dpkg-query -W -f='${db:Status-Abbrev}' salimsem 2>/dev/null || true
}

[[ -f "$deb" ]] || fail "no package at $deb: run make package"
# The test removes what it installs; a copy that someone installed by hand is left alone.
[[ "$(package_state)" != ii* ]] ||
    fail "salimsem is installed on this machine; remove it (apt-get remove salimsem) to run this test"

# The checks of a maintainer: no lintian error or warning; a valid menu entry and metadata.
lintian --fail-on error,warning "$deb" 2> >(grep -v "running with root privileges" >&2) ||
    fail "lintian"
dpkg-deb -x "$deb" "$work/unpacked"
desktop_file="$work/unpacked/usr/share/applications/$app_id.desktop"
# Game;Education; names two main categories, as wanted; desktop-file-validate only hints at it.
desktop-file-validate --no-hints "$desktop_file" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/unpacked/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate"
# The copyright file: the game under GPL-3.0-or-later, its font under its own OFL-1.1. Each
# pattern of each Files: stanza is printed as "pattern<TAB>licence".
copyright="$work/unpacked/usr/share/doc/salimsem/copyright"
files_licences="$(python3 - "$copyright" <<'PYTHON'
import re
import sys

with open(sys.argv[1], encoding="utf-8") as file:
    paragraphs = re.split(r"\n[ \t]*\n", file.read().strip())
for paragraph in paragraphs:
    # A line that begins with a space continues the field above it.
    fields = dict(re.findall(r"^([^\s:]+):[ \t]*(.*(?:\n[ \t].*)*)", paragraph, re.MULTILINE))
    if "Files" in fields:
        licence = fields.get("License", "").split("\n")[0]
        for pattern in fields["Files"].split():
            print(f"{pattern}\t{licence}")
PYTHON
)" || fail "the copyright file $copyright cannot be read"
for expected in $'*\tGPL-3.0-or-later' $'assets/fonts/NotoSansKR-ExtraBold-subset.ttf\tOFL-1.1'; do
    grep -qxF "$expected" <<<"$files_licences" ||
        fail "the copyright file has no stanza '${expected/$'\t'/: }'; it has: $files_licences"
done
# The research document that the game's guide names, as written and as a page to open, under
# the very name the guide gives.
doc_dir="$work/unpacked/usr/share/doc/salimsem"
for name in RESEARCH_BASIS.md RESEARCH_BASIS.html; do
    [[ -s "$doc_dir/$name" ]] || fail "no $name in /usr/share/doc/salimsem"
done
named="$(grep -aoE 'RESEARCH_BASIS\.[a-z]+' "$work/unpacked/usr/games/salimsem" | sort -u)"
[[ "$named" == RESEARCH_BASIS.html ]] || fail "the guide names '$named', not the installed RESEARCH_BASIS.html"
grep -qF '<title>살림셈표 연구 근거</title>' "$doc_dir/RESEARCH_BASIS.html" ||
    fail "RESEARCH_BASIS.html is not the research page"
grep -q '<project_license>GPL-3.0-or-later\b' "$work/unpacked/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metadata's project_license is not GPL-3.0-or-later"
man_warnings="$(man --warnings -l "$work/unpacked/usr/share/man/man6/salimsem.6.gz" 2>&1 >/dev/null)"
[[ -z "$man_warnings" ]] || fail "the manual page: $man_warnings"
for size in 48x48 64x64 128x128 256x256 512x512; do
    icon="$work/unpacked/usr/share/icons/hicolor/$size/apps/salimsem.png"
    [[ "$(identify -format '%wx%h' "$icon")" == "$size" ]] || fail "icon $icon is not $size"
done

"${apt_get[@]}" install "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get install"; }
installed=1
[[ "$(package_state)" == ii* ]] || fail "after apt-get install the package is '$(package_state)'"
mapfile -t package_paths < <(dpkg-query -L salimsem)
exec_line="$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")"
[[ -n "$exec_line" ]] || fail "the installed menu entry has no Exec line"
game_dir="$(dirname "$(command -v "${exec_line%% *}")")"
[[ -e "$game_dir/session_logs" ]] || stray_log_dir="$game_dir/session_logs"

# The game, started from the menu's command line by root, in a fresh home folder.
home="$work/home"
mkdir -p "$home"
touch "$work/before_run"
Xvfb -displayfd 3 -screen 0 1500x990x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset SDL_VIDEODRIVER XDG_DATA_HOME
# Starts the game as the menu would and waits up to ten seconds for its window. Xvfb runs with
# -noreset, so that it never resets itself under a connecting game (which then ran on without a
# window). Should a window still not appear, the start is reported, killed before it has a
# session to log, and the game is started once more.
start_game() {
    HOME="$home" bash -c "exec $exec_line" >"$work/stdout" 2>"$work/stderr" &
    game_pid=$!
    window="$(window_of_process "$game_pid")" && return 0
    echo "package: no window from process $game_pid after 10 s (stderr: $(cat "$work/stderr"))" >&2
    kill -9 "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    return 1
}
start_game || start_game || fail "the game opened no window (stderr: $(cat "$work/stderr"))"
caption="$(xprop -id "$window" _NET_WM_NAME)"
[[ "$caption" == '_NET_WM_NAME(UTF8_STRING) = "살림셈표"' ]] || fail "caption: $caption"
# A desktop finds the menu entry's icon for the window through its class.
wm_class="$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$app_id.desktop")"
[[ "$(xprop -id "$window" WM_CLASS)" == "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ]] ||
    fail "window class $(xprop -id "$window" WM_CLASS), menu entry StartupWMClass=$wm_class"
# The font file stays open for as long as the game draws with it. The window comes up before the
# fonts are opened, so the game is given a few seconds to open it.
font_open=no
for _ in $(seq 100); do
    if ls -l "/proc/$game_pid/fd" 2>/dev/null | grep -q " /usr/share/salimsem/NotoSansKR-VF.ttf$"; then
        font_open=yes
        break
    fi
    sleep 0.1
done
[[ "$font_open" == yes ]] || fail "the game does not draw with /usr/share/salimsem/NotoSansKR-VF.ttf"

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" space
sleep 0.5
xdotool key --window "$window" Escape
sleep 0.5
/usr/bin/python3 "$here/../desktop/close_window.py" "$window"
status=0
for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
wait "$game_pid" || status=$?
game_pid=""
[[ "$status" == 0 ]] || fail "exit status $status"

log="$home/.local/share/salimsem/salimsem/session_logs/$log_name"
[[ -f "$log" ]] || fail "no log at $log"
rows="$(tail -n +2 "$log")"
[[ "$(wc -l <<<"$rows")" == 1 ]] || fail "expected one row, got: $rows"
IFS=, read -r game_key row_status _ <<<"$rows"
[[ "$game_key" == torvek_68_salimsem && "$row_status" == stopped ]] || fail "unexpected row: $rows"

# Nothing written under /usr while the game ran, not even by root.
changed="$(find /usr/games /usr/share/salimsem -newer "$work/before_run" 2>/dev/null || true)"
[[ -z "$changed" ]] || fail "written under /usr at run time: $changed"
strays="$(find /usr -xdev -name "$log_name" 2>/dev/null || true)"
[[ -z "$strays" ]] || fail "a log under /usr: $strays"

"${apt_get[@]}" remove salimsem >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get remove"; }
installed=0
[[ "$(package_state)" != ii* ]] || fail "after apt-get remove the package is '$(package_state)'"
left=()
for path in "${package_paths[@]}"; do
    # Shared folders such as /usr/share/icons stay; everything that was ours must be gone.
    if [[ -f "$path" || -L "$path" ]]; then
        left+=("$path")
    fi
done
for dir in /usr/share/salimsem /usr/share/doc/salimsem; do
    [[ -e "$dir" ]] && left+=("$dir")
done
((${#left[@]} == 0)) || fail "left behind after apt-get remove: ${left[*]}"
echo "package: lintian clean, GPL-3.0-or-later with the font's OFL-1.1, the research document the guide names, installed, '살림셈표' from the menu entry with the installed font," \
    "one stopped row in the per-user log, nothing under /usr, removed without a trace"
