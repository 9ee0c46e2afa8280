// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/session_log_reader.h"

namespace salim {

// How many of the latest sessions with answers the chart of answer times shows.
inline constexpr std::size_t ANSWER_SESSIONS_CHARTED = 30;

// The right answers of one question kind.
struct KindTally {
    std::string kind;  // "left"
    long long correct = 0;
    long long answers = 0;
    friend bool operator==(const KindTally&, const KindTally&) = default;
};

// The middle answer time of one session.
struct SessionAnswerTime {
    LocalTime started_at{};
    long long answers = 0;
    long long median_ms = 0;
    friend bool operator==(const SessionAnswerTime&, const SessionAnswerTime&) = default;
};

// What the answer log adds to the sessions.
struct AnswerSummary {
    // Every answer read, those of sessions that never got their row too, by kind in the game's
    // order; only kinds that have answers.
    std::vector<KindTally> kinds;
    // Oldest first, the latest ANSWER_SESSIONS_CHARTED sessions that have answers.
    std::vector<SessionAnswerTime> times;
    long long answers = 0;
    // Answers whose session has no row (the game was killed before it wrote one).
    long long answers_without_session = 0;
    // Sessions that gave answers but have no answer rows: played before answers were logged.
    long long sessions_without_answers = 0;
};

// The middle value of `values`: of an even count the mean of the middle two, in whole
// milliseconds rounded down; 0 for none.
long long median_of(std::vector<long long> values);

// Joins the answers to `sessions` (in the order they started) by game and start, and sums
// them up.
AnswerSummary summarize_answers(const std::vector<SessionRecord>& sessions,
                                const std::vector<AnswerEntry>& answers);

}  // namespace salim
