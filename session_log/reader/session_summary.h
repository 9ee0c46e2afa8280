// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <vector>

#include "session_log/reader/session_log_reader.h"

namespace salim {

// Play time that fell on one day, or in one week (then `day` is the week's Monday).
struct PlayTime {
    std::chrono::local_days day;
    long long seconds = 0;
    friend bool operator==(const PlayTime&, const PlayTime&) = default;
};

// What a list of sessions adds up to. Play time is counted on the day a session started; a
// negative duration (a clock set back) counts as none.
struct SessionSummary {
    long long sessions = 0;
    long long completed = 0;
    long long correct = 0;
    long long wrong = 0;
    long long play_seconds = 0;
    long long best_score = 0;
    // The days and the weeks (from Monday) with any play, oldest first.
    std::vector<PlayTime> per_day;
    std::vector<PlayTime> per_week;

    long long answers() const { return correct + wrong; }
    // The share of right answers, 0 to 1; 0 while there are no answers.
    double accuracy() const {
        return answers() > 0 ? static_cast<double>(correct) / static_cast<double>(answers()) : 0.0;
    }
};

// The status of a game played to its end.
inline constexpr std::string_view COMPLETED_STATUS = "completed";
// The status of a game left before its end.
inline constexpr std::string_view STOPPED_STATUS = "stopped";

SessionSummary summarize_sessions(const std::vector<SessionRecord>& sessions);

// The whole levels a session answered, from its answer counts (the log's levels_cleared column
// is always 0 in this game).
long long levels_answered(const SessionRecord& session);

// The Monday of the week of `day`.
std::chrono::local_days week_start(std::chrono::local_days day);

// The seconds of play a session counts for: its duration, or none for a negative one.
long long counted_seconds(const SessionRecord& session);

}  // namespace salim
