#!/bin/sh
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# A centre's year timed: generated logs of PEOPLE people (default 100), each with three games a
# week for 52 weeks and 80 answers a game, sent in as the page names them
# (..._sessions-NAME.csv, ..._answers-NAME.csv), then salimsem-report --csv over the folder
# under /usr/bin/time. Prints the size of the logs, the seconds and the peak memory.
# Usage: bench/centre_report_bench.sh [PEOPLE] [REPORT]   (REPORT: build/release/bin/salimsem-report)
set -eu
people=${1:-100}
report=${2:-build/release/bin/salimsem-report}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work/logs" "$people" <<'PY'
import os, sys, datetime
folder, people = sys.argv[1], int(sys.argv[2])
os.makedirs(folder)
game = "torvek_68_salimsem"
kinds = ["left", "most", "cut"]
start = datetime.datetime(2025, 12, 29, 10, 0, 0)
for p in range(people):
    name = "사람%04d" % p
    sessions = ["game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
                "correct_actions,wrong_actions,hints_used,restarts,score"]
    answers = ["game,session_started_at,level,question,kind,correct,chosen_option,"
               "correct_option,answer_ms"]
    for week in range(52):
        for day in (0, 2, 4):
            begun = start + datetime.timedelta(days=week * 7 + day, minutes=p)
            at = begun.strftime("%Y-%m-%dT%H:%M:%S")
            ended = (begun + datetime.timedelta(minutes=12)).strftime("%Y-%m-%dT%H:%M:%S")
            right = 0
            for i in range(80):
                correct = (i * 7 + week + p) % 10 < 8
                right += correct
                answers.append("%s,%s,%d,%d,%s,%d,%d,2,%d" % (
                    game, at, i // 4 + 1, i % 4 + 1, kinds[i % 3], correct,
                    2 if correct else 1, 3000 + (i * 137 + p) % 6000))
            sessions.append("%s,stopped,%s,%s,720,ko,20,%d,%d,0,0,%d" % (
                game, at, ended, right, 80 - right, right))
    for kind, rows in (("sessions", sessions), ("answers", answers)):
        with open(os.path.join(folder, "%s_%s-%s.csv" % (game, kind, name)), "w",
                  newline="") as out:
            out.write("\r\n".join(rows) + "\r\n")
PY
echo "logs: $(du -sm "$work/logs" | cut -f1) MB in $(ls "$work/logs" | wc -l) files"
/usr/bin/time -f "seconds %e, peak memory %M KiB" \
    "$report" --csv --today 2026-12-31 -o "$work/centre.html" "$work/logs" >/dev/null
echo "report: $(du -k "$work/centre.html" | cut -f1) KiB"
