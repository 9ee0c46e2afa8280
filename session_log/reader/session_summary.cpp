// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/session_summary.h"

#include <algorithm>
#include <map>

#include "content/constants.h"

namespace salim {

std::chrono::local_days week_start(std::chrono::local_days day) {
    using namespace std::chrono;
    const unsigned since_monday = (weekday{day}.c_encoding() + 6) % 7;
    return day - days{since_monday};
}

long long counted_seconds(const SessionRecord& session) {
    return std::max(0LL, session.duration_seconds);
}

long long levels_answered(const SessionRecord& session) {
    return session.answers() / TRIALS_PER_LEVEL;
}

SessionSummary summarize_sessions(const std::vector<SessionRecord>& sessions) {
    using namespace std::chrono;
    SessionSummary summary;
    std::map<local_days, long long> per_day;
    std::map<local_days, long long> per_week;
    for (const SessionRecord& session : sessions) {
        ++summary.sessions;
        if (session.status == COMPLETED_STATUS) {
            ++summary.completed;
        }
        summary.correct += session.correct_actions;
        summary.wrong += session.wrong_actions;
        summary.best_score = std::max(summary.best_score, session.score);
        const long long seconds = counted_seconds(session);
        summary.play_seconds += seconds;
        const local_days day = floor<days>(session.started_at);
        per_day[day] += seconds;
        per_week[week_start(day)] += seconds;
    }
    for (const auto& [day, seconds] : per_day) {
        summary.per_day.push_back({day, seconds});
    }
    for (const auto& [day, seconds] : per_week) {
        summary.per_week.push_back({day, seconds});
    }
    return summary;
}

}  // namespace salim
