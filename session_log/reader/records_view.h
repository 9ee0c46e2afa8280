// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "session_log/reader/answers_view.h"
#include "session_log/reader/session_log_reader.h"
#include "session_log/reader/session_summary.h"

namespace salim {

// How many of the latest sessions the chart of right answers shows, and how many days back the
// chart of play time reaches (four weeks, today included).
inline constexpr std::size_t RECENT_SESSIONS_CHARTED = 30;
inline constexpr std::size_t DAYS_CHARTED = 28;

// The sentence shown in place of the charts and the table while there are no sessions.
inline constexpr std::string_view NO_RECORDS_TEXT =
    "아직 기록이 없습니다. 게임을 한 판 하고 나면 여기에서 볼 수 있습니다.";

// One session's bar in the chart of right answers.
struct AccuracyBar {
    std::string label;  // "12/17"
    long long correct = 0;
    long long answers = 0;
    int percent = 0;  // right answers in whole per cent, rounded; 0 without answers
};

// One day's bar in the chart of play time.
struct DayBar {
    std::string label;    // "12/17"
    std::string weekday;  // "목"
    long long seconds = 0;
    std::string minutes;  // "25분"
    bool today = false;
};

// One line of the table of sessions, in the words it is shown in.
struct SessionRow {
    std::string when;    // "12월 17일 (목) 오후 3:05"
    std::string result;  // 끝까지, 그만둠, or an unknown status as it stands
    long long correct = 0;
    long long answers = 0;
    long long levels = 0;  // whole levels answered
    std::string duration;  // "14분 35초"
};

// A headline figure above the charts: what it is and its value in words.
struct SummaryItem {
    std::string label;
    std::string value;
};

// Everything the record views show, worked out once for both: the browser's dialog and the
// desktop report draw it, neither reads the log itself.
struct RecordsView {
    SessionSummary summary;
    std::vector<SummaryItem> summary_items;
    // Oldest first, the latest RECENT_SESSIONS_CHARTED sessions.
    std::vector<AccuracyBar> recent;
    std::string recent_description;
    // Oldest first, DAYS_CHARTED days ending today.
    std::vector<DayBar> days;
    std::string days_description;
    // The value at the top of the play time chart: a round number of minutes at or above the
    // longest day.
    int days_top_minutes = 10;
    // Newest first.
    std::vector<SessionRow> rows;
    // The days from the first session to the last, of every session and not only the table's
    // rows ("2026년 3월 2일 ~ 1월 3일"); empty without sessions.
    std::string covered_dates;
    // What the answer log adds: right answers by question kind and answer times per session.
    AnswersView answers;
};

// The view of `sessions` (in the order they started) as of the local day `today`; the table
// holds the latest `row_limit` sessions. `answers` are those of the answer log beside.
RecordsView make_records_view(const std::vector<SessionRecord>& sessions,
                              std::chrono::local_days today, std::size_t row_limit,
                              const std::vector<AnswerEntry>& answers = {});
// The same with the answers grouped by session (group_answers).
RecordsView make_grouped_records_view(const std::vector<SessionRecord>& sessions,
                                      std::chrono::local_days today, std::size_t row_limit,
                                      const std::vector<SessionAnswers>& groups);

// The result column's words for a status.
std::string result_text(std::string_view status);

}  // namespace salim
