// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "session_log/reader/answer_summary.h"

namespace salim {

// One question kind's line in the table of right answers by kind.
struct KindRow {
    std::string kind;   // "left"
    std::string label;  // "남은 돈"
    long long correct = 0;
    long long answers = 0;
    int percent = 0;
    std::string text;  // "남은 돈: 20문제 중 17문제 (85%)"
};

// One session's bar in the chart of answer times.
struct AnswerTimeBar {
    std::string label;  // "12/17"
    long long median_ms = 0;
    std::string value;  // "8.1초"
};

// The answer figures in the words the record views show them in.
struct AnswersView {
    AnswerSummary summary;
    bool has_answers = false;
    // Empty when every session that gave answers has its answer rows; else a sentence that
    // answer details start with this version of the game.
    std::string note;
    std::vector<KindRow> kinds;
    std::string kinds_description;
    std::vector<AnswerTimeBar> times;
    // The chart of answer times in a sentence, for those who cannot see it.
    std::string times_description;
    // The value at the top of the chart of answer times: a round number of seconds at or above
    // the longest bar, and the grid lines below it with their labels.
    int times_top_seconds = 10;
    std::vector<std::pair<int, std::string>> times_ticks;
};

// The Korean name of a question kind ("left" → "남은 돈"); the kind itself when it is unknown.
std::string answer_kind_label(std::string_view kind);

// A time in milliseconds as seconds with one decimal ("8.1초"), or in minutes and seconds from
// one minute on ("1분 15초").
std::string answer_seconds_text(long long ms);

AnswersView make_answers_view(const std::vector<SessionRecord>& sessions,
                              const std::vector<AnswerEntry>& answers);
// The same with the answers grouped by session (group_answers).
AnswersView make_grouped_answers_view(const std::vector<SessionRecord>& sessions,
                                      const std::vector<SessionAnswers>& groups);

}  // namespace salim
