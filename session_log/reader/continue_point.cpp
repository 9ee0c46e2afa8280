// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/continue_point.h"

#include <algorithm>
#include <map>

#include "content/constants.h"
#include "session_log/reader/log_text_file.h"
#include "session_log/reader/session_summary.h"

namespace salim {

namespace {

// What the rows of one session tell about where it got to.
struct SessionReach {
    bool completed = false;
    // Answers its row or rows count, and the levels of the answers the answer log holds.
    long long counted_answers = 0;
    int lowest_answered = 0;
    int highest_completed = 0;

    bool answered() const { return counted_answers > 0 || lowest_answered > 0; }
};

}  // namespace

std::optional<int> continue_level(const std::vector<SessionRecord>& sessions,
                                  const std::vector<AnswerEntry>& answers, std::string_view game) {
    std::map<LocalTime, SessionReach> by_start;
    for (const SessionRecord& session : sessions) {
        if (session.game != game) {
            continue;
        }
        SessionReach& reach = by_start[session.started_at];
        reach.completed = reach.completed || session.status == COMPLETED_STATUS;
        reach.counted_answers = std::max(reach.counted_answers, session.answers());
    }
    for (const AnswerEntry& answer : answers) {
        if (answer.game != game) {
            continue;
        }
        SessionReach& reach = by_start[answer.session_started_at];
        reach.lowest_answered = reach.lowest_answered == 0
                                    ? answer.level
                                    : std::min(reach.lowest_answered, answer.level);
        if (answer.question == TRIALS_PER_LEVEL) {
            reach.highest_completed = std::max(reach.highest_completed, answer.level);
        }
    }

    const auto last = std::find_if(by_start.rbegin(), by_start.rend(),
                                   [](const auto& entry) { return entry.second.answered(); });
    if (last == by_start.rend() || last->second.completed) {
        return std::nullopt;
    }
    const SessionReach& reach = last->second;
    const int level =
        reach.highest_completed > 0 ? reach.highest_completed + 1 : reach.lowest_answered;
    if (level <= 1 || level > TOTAL_LEVELS) {
        return std::nullopt;
    }
    return level;
}

std::optional<int> continue_level_of_log(const std::filesystem::path& session_log,
                                         std::string_view game) {
    LogReadCache logs(session_log);
    return continue_level_of_records(logs.records(), game);
}

std::optional<int> continue_level_of_records(const LoggedRecords& logs, std::string_view game) {
    if (logs.session_file.status != SessionLogFile::Status::read &&
        logs.answer_status != LogText::Status::read) {
        return std::nullopt;
    }
    return continue_level(logs.sessions, logs.answers, game);
}

}  // namespace salim
