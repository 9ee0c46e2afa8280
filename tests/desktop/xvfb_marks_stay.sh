#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The real game in a real X window at its default pace: after a wrong answer the marks and the
# message naming the right answer are still there 5 s later, and Space goes on to the next
# question. The pixels of the message, the badge and the focus ring are read from the
# screenshot and their contrast worked out: 7:1 for the texts, 3:1 for the ring's dark edge.
# Usage: xvfb_marks_stay.sh PATH_TO_salimsem
set -euo pipefail
# shellcheck source=../../scripts/x11_window.sh
source "$(dirname "$0")/../../scripts/x11_window.sh"

game="$1"
bin_dir="$(cd "$(dirname "$game")" && pwd)"
log="$bin_dir/session_logs/torvek_68_salimsem_sessions.csv"
answers="$bin_dir/session_logs/torvek_68_salimsem_answers.csv"
# No setting: the default pace, in which a wrong answer's message waits.
rm -f "$bin_dir/session_logs/settings.csv"
work="$(mktemp -d)"
display=":$((500 + RANDOM % 400))"

# The answer buttons of level 1's tall questions in the 1440 x 900 window.
button_x=(160 732 160 732)
button_y=(616 616 736 736)
right_fill="srgb(226,244,233)"

cleanup() {
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    # The runs after this one find the log beside the executable as they expect it.
    wait "${game_pid:-}" 2>/dev/null || true
    rm -f "$log" "$answers"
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
answer_rows() {
    if [[ -f "$answers" ]]; then tail -n +2 "$answers" | wc -l; else echo 0; fi
}

# The contrast of the darkest pixel of an area against its lightest (WCAG's relative luminance),
# at least $6: area x y w h of picture $1.
contrast_at_least() {
    local picture="$1" x="$2" y="$3" w="$4" h="$5" want="$6" what="$7"
    python3 - "$work/$picture.png" "$x" "$y" "$w" "$h" "$want" "$what" <<'PY'
import subprocess, sys
png, x, y, w, h, want, what = sys.argv[1], *map(int, sys.argv[2:6]), float(sys.argv[6]), sys.argv[7]
raw = subprocess.run(["convert", png, "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "rgb:-"],
                     check=True, capture_output=True).stdout
def lum(r, g, b):
    def ch(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * ch(r) + 0.7152 * ch(g) + 0.0722 * ch(b)
values = [lum(*raw[i:i + 3]) for i in range(0, len(raw), 3)]
ratio = (max(values) + 0.05) / (min(values) + 0.05)
print(f"{what}: {ratio:.2f}:1")
sys.exit(0 if ratio >= want else 1)
PY
}

# Level 1 with Space on the focused first answer until an answer is wrong.
press space
wrong=""
for _ in 1 2 3 4; do
    sleep 0.6
    before="$(answer_rows)"
    press space
    sleep 0.3
    [[ "$(answer_rows)" == $((before + 1)) ]] || fail "Space answered nothing"
    IFS=, read -r _ _ _ _ _ correct _ correct_option _ <<<"$(tail -n 1 "$answers" | tr -d '\r')"
    if [[ "$correct" == 0 ]]; then
        wrong=yes
        break
    fi
    sleep 1.4
done
[[ -n "$wrong" ]] || { echo "xvfb marks stay: level 1 answered all right on its first answers; nothing to see" >&2; exit 0; }

right=$((correct_option - 1))
x=$((button_x[right] + 16))
y=$((button_y[right] + 96 - 16))
sleep 5
shot waiting
[[ "$(pixel waiting "$x" "$y")" == "$right_fill" ]] ||
    fail "5 s after the wrong answer the right answer is no longer marked: $(pixel waiting "$x" "$y")"
if [[ -n "${SALIM_SCREENSHOT_DIR:-}" ]]; then
    mkdir -p "$SALIM_SCREENSHOT_DIR"
    cp "$work/waiting.png" "$SALIM_SCREENSHOT_DIR/play_wrong_waiting.png"
fi
[[ "$(answer_rows)" == "$before" || "$(answer_rows)" == $((before + 1)) ]] || fail "rows changed while waiting"

# The message over the top bar (its centre band), the right answer's badge over its button's top
# edge near the right end, and the focus ring's dark edge on the first answer against the page.
contrast_at_least waiting 420 40 600 40 7 "the message" || fail "the message is below 7:1"
contrast_at_least waiting $((button_x[right] + 548 - 150)) $((button_y[right] - 12)) 120 20 7 "the 정답 badge" ||
    fail "the badge is below 7:1"
contrast_at_least waiting $((button_x[0] - 8)) $((button_y[0] + 40)) 4 8 3 "the focus ring's edge" ||
    fail "the focus ring is below 3:1"

rows_before="$(answer_rows)"
press space
sleep 0.4
shot next
[[ "$(pixel next "$x" "$y")" != "$right_fill" ]] || fail "Space did not go on from the waiting message"
[[ "$(answer_rows)" == "$rows_before" ]] || fail "Space on the waiting message answered the next question"
press Escape
sleep 0.5
echo "xvfb marks stay: the marks stay 5 s after a wrong answer until Space; message, badge and ring reach their contrast"
