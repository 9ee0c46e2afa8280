// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/unended_sessions.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <utility>

#include "session_log/csv_row.h"
#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/session_summary.h"

namespace salim {

namespace {

// What the answer log holds of one session.
struct AnsweredSession {
    // Right or wrong by level and question: a question is answered once in a session.
    std::map<std::pair<int, int>, bool> answers;
    long long answer_ms = 0;

    long long correct() const {
        return std::count_if(answers.begin(), answers.end(),
                             [](const auto& entry) { return entry.second; });
    }
    long long wrong() const { return static_cast<long long>(answers.size()) - correct(); }
};

// What one session has: its answers, its rows in this log and elsewhere, and its open row.
struct KnownSession {
    AnsweredSession answered;
    std::vector<SessionRecord> logged;
    bool logged_elsewhere = false;
    bool still_played = false;
    std::optional<SessionRecord> open_row;
};

// The latest of the moments known for a session's end: its rows' ends, and its start plus the
// time its answers took, which the answers were given after at the least.
LocalTime last_moment(const LocalTime started_at, const AnsweredSession& answered,
                      std::initializer_list<const SessionRecord*> rows) {
    LocalTime last = started_at + std::chrono::milliseconds(answered.answer_ms);
    for (const SessionRecord* row : rows) {
        if (row != nullptr) {
            last = std::max(last, row->ended_at);
        }
    }
    return last;
}

// `base` with the answers' counts and the end at `ended_at`.
SessionRecord with_answers(SessionRecord base, const AnsweredSession& answered,
                           LocalTime ended_at) {
    base.status = std::string(STOPPED_STATUS);
    base.correct_actions = answered.correct();
    base.wrong_actions = answered.wrong();
    base.score = answered.correct();
    base.ended_at = ended_at;
    base.duration_seconds = whole_seconds_between(base.started_at, ended_at);
    return base;
}

}  // namespace

std::string session_row_text(const SessionRecord& session) {
    return csv_row(session_row_fields(session));
}

std::vector<SessionRowRepair> unended_session_repairs(const UnendedSessionInputs& inputs,
                                                      std::string_view game) {
    std::map<LocalTime, KnownSession> sessions;
    for (const AnswerEntry& answer : read_answer_log(inputs.answer_log).answers) {
        if (answer.game == game) {
            AnsweredSession& answered = sessions[answer.session_started_at].answered;
            if (answered.answers.insert_or_assign({answer.level, answer.question}, answer.correct)
                    .second) {
                answered.answer_ms += answer.answer_ms;
            }
        }
    }
    for (const std::string& text : inputs.open_rows) {
        for (SessionRecord& row : read_session_log(text).sessions) {
            if (row.game == game && row.answers() > 0) {
                std::optional<SessionRecord>& open = sessions[row.started_at].open_row;
                // Of two rows written ahead for one session, the one that got further holds.
                if (!open || row.answers() > open->answers()) {
                    open = std::move(row);
                }
            }
        }
    }
    for (const std::string& text : inputs.still_played) {
        for (const SessionRecord& row : read_session_log(text).sessions) {
            if (row.game == game) {
                sessions[row.started_at].still_played = true;
            }
        }
    }
    // Only sessions that have answers somewhere can need a row; the logs' other sessions are
    // looked up, never added.
    for (SessionRecord& row : read_session_log(inputs.session_log).sessions) {
        if (row.game == game) {
            if (const auto found = sessions.find(row.started_at); found != sessions.end()) {
                found->second.logged.push_back(std::move(row));
            }
        }
    }
    for (const SessionRecord& row : inputs.logged_elsewhere) {
        if (row.game == game) {
            if (const auto found = sessions.find(row.started_at); found != sessions.end()) {
                found->second.logged_elsewhere = true;
            }
        }
    }

    std::vector<SessionRowRepair> repairs;
    for (const auto& [started_at, known] : sessions) {
        if (inputs.only_sessions &&
            std::find(inputs.only_sessions->begin(), inputs.only_sessions->end(), started_at) ==
                inputs.only_sessions->end()) {
            continue;
        }
        const auto answered = static_cast<long long>(known.answered.answers.size());
        const SessionRecord* open = known.open_row ? &*known.open_row : nullptr;
        if (known.logged_elsewhere || known.still_played) {
            continue;
        }
        if (known.logged.empty()) {
            if (open != nullptr && open->answers() >= answered) {
                repairs.push_back({"", session_row_text(*open)});
            } else if (answered > 0) {
                SessionRecord base;
                if (open != nullptr) {
                    base = *open;
                } else {
                    base.game = std::string(game);
                    base.started_at = started_at;
                    base.language = "ko";
                }
                repairs.push_back({"", session_row_text(with_answers(
                                           base, known.answered,
                                           last_moment(started_at, known.answered, {open})))});
            }
            continue;
        }
        const SessionRecord& row = known.logged.front();
        if (known.logged.size() == 1 && row.status == STOPPED_STATUS && row.answers() < answered) {
            repairs.push_back(
                {session_row_text(row),
                 session_row_text(with_answers(
                     row, known.answered, last_moment(started_at, known.answered, {&row, open})))});
        }
    }
    return repairs;
}

}  // namespace salim
