// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/records_texts.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "session_log/reader/records_view.h"

namespace salim {

namespace {

void add_view_texts(const RecordsView& view, std::vector<std::string>& texts) {
    for (const SummaryItem& item : view.summary_items) {
        texts.push_back(item.label);
        texts.push_back(item.value);
    }
    for (const AccuracyBar& bar : view.recent) {
        texts.push_back(bar.label);
    }
    texts.push_back(view.recent_description);
    for (const DayBar& bar : view.days) {
        texts.push_back(bar.label);
        texts.push_back(bar.weekday);
        texts.push_back(bar.minutes);
    }
    texts.push_back(view.days_description);
    for (const SessionRow& row : view.rows) {
        texts.push_back(row.when);
        texts.push_back(row.result);
        texts.push_back(row.duration);
    }
    const AnswersView& answers = view.answers;
    texts.push_back(answers.note);
    for (const KindRow& row : answers.kinds) {
        texts.push_back(row.label);
        texts.push_back(row.text);
    }
    texts.push_back(answers.kinds_description);
    for (const AnswerTimeBar& bar : answers.times) {
        texts.push_back(bar.label);
        texts.push_back(bar.value);
    }
    texts.push_back(answers.times_description);
    for (const auto& tick : answers.times_ticks) {
        texts.push_back(tick.second);
    }
}

// Answers for the sessions from the `first`th on, one of each kind, whose times grow or shrink
// with `step` milliseconds a session from `start`.
std::vector<AnswerEntry> sample_answers(const std::vector<SessionRecord>& sessions,
                                        std::size_t first, long long start, long long step) {
    std::vector<AnswerEntry> answers;
    for (std::size_t i = first; i < sessions.size(); ++i) {
        int question = 0;
        for (const std::string_view kind : ANSWER_KINDS) {
            AnswerEntry answer;
            answer.game = sessions[i].game;
            answer.session_started_at = sessions[i].started_at;
            answer.question = question % 4 + 1;
            answer.kind = kind;
            answer.correct = (i + static_cast<std::size_t>(question)) % 3 != 0;
            answer.correct_option = 2;
            answer.chosen_option = answer.correct ? 2 : 3;
            answer.answer_ms = std::max(0LL, start + step * static_cast<long long>(i - first));
            answers.push_back(answer);
            ++question;
        }
    }
    return answers;
}

}  // namespace

std::vector<std::string> all_records_texts() {
    using namespace std::chrono;
    const local_days today{year{2026} / December / 17};
    // Durations in seconds only, minutes and seconds, whole minutes, and hours.
    constexpr long long DURATIONS[] = {5, 150, 600, 3725};
    std::vector<SessionRecord> sessions;
    // One session a day for two weeks at a different hour each, then one from the year before.
    for (int day = 13; day >= 0; --day) {
        SessionRecord session;
        session.game = "sample";
        session.status = day % 2 == 0 ? "completed" : "stopped";
        session.started_at = LocalTime{today - days{day} + hours{(day * 7) % 24} + minutes{day}};
        session.duration_seconds = DURATIONS[day % 4];
        session.ended_at = session.started_at + seconds{session.duration_seconds};
        session.correct_actions = day;
        session.wrong_actions = 1;
        session.score = day * 10;
        sessions.push_back(session);
    }
    SessionRecord last_year = sessions.front();
    last_year.started_at -= days{400};
    last_year.ended_at -= days{400};
    sessions.insert(sessions.begin(), last_year);

    std::vector<std::string> texts{std::string(NO_RECORDS_TEXT)};
    add_view_texts(make_records_view(sessions, today, sessions.size()), texts);
    add_view_texts(make_records_view({}, today, 1), texts);
    // A week with a single short session, and a day of more than an hour.
    add_view_texts(make_records_view({sessions.back()}, today, 1), texts);
    // Answer times that grow, shrink and stay, below a second, of seconds and of minutes, and
    // sessions from before the answers were logged.
    for (const auto& [start, step] : {std::pair{400LL, 900LL}, std::pair{95'000LL, -6'000LL},
                                      std::pair{8'100LL, 0LL}, std::pair{1'900'000LL, 1'000LL}}) {
        add_view_texts(
            make_records_view(sessions, today, 1, sample_answers(sessions, 3, start, step)), texts);
    }
    add_view_texts(make_records_view(sessions, today, 1, sample_answers(sessions, 0, 3'500, 0)),
                   texts);
    return texts;
}

}  // namespace salim
