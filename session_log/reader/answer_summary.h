// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <span>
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

// The answers of one session (its game and start), summed up as the figures take them, so that
// years of answers are gone through once and not at every look.
struct SessionAnswers {
    LocalTime started_at{};
    std::string game;
    // Every answer's time, in the order they came.
    std::vector<long long> times_ms;
    long long median_ms = 0;
    long long correct = 0;
    // The answers and the right answers of each of ANSWER_KINDS.
    std::array<long long, ANSWER_KINDS.size()> kind_answers{};
    std::array<long long, ANSWER_KINDS.size()> kind_correct{};
    friend bool operator==(const SessionAnswers&, const SessionAnswers&) = default;
};

// `answers`, in any order, by session, in the order of their starts and games.
std::vector<SessionAnswers> group_answers(const std::vector<AnswerEntry>& answers);

// Adds `later` to `groups`: answers that sort at or after the last of those grouped
// (answer_order_before), as the rows that a game appends to its log do.
void add_later_answers(std::vector<SessionAnswers>& groups, std::span<const AnswerEntry> later);

// The session of `groups` that started at `started_at` in `game`, or null.
const SessionAnswers* answers_of_session(const std::vector<SessionAnswers>& groups,
                                         LocalTime started_at, std::string_view game);

// Joins the answers to `sessions` (in the order they started) by game and start, and sums
// them up.
AnswerSummary summarize_answers(const std::vector<SessionRecord>& sessions,
                                const std::vector<AnswerEntry>& answers);
// The same with the answers grouped by session (group_answers).
AnswerSummary summarize_answer_groups(const std::vector<SessionRecord>& sessions,
                                      const std::vector<SessionAnswers>& groups);

}  // namespace salim
