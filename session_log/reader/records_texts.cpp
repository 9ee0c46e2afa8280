// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/records_texts.h"

#include <chrono>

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
    return texts;
}

}  // namespace salim
