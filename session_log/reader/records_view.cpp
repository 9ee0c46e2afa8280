// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/reader/records_view.h"

#include <algorithm>

#include "session_log/reader/korean_time_text.h"

namespace salim {

namespace {

int rounded_percent(long long part, long long whole) {
    if (whole <= 0) {
        return 0;
    }
    return static_cast<int>((part * 200 + whole) / (whole * 2));
}

std::string accuracy_description(const std::vector<AccuracyBar>& bars) {
    if (bars.empty()) {
        return std::string(NO_RECORDS_TEXT);
    }
    const auto [low, high] = std::minmax_element(
        bars.begin(), bars.end(),
        [](const AccuracyBar& a, const AccuracyBar& b) { return a.percent < b.percent; });
    return "최근 " + std::to_string(bars.size()) + "번 한 것의 맞힌 비율입니다. 가장 높을 때 " +
           std::to_string(high->percent) + "%, 가장 낮을 때 " + std::to_string(low->percent) +
           "%, 마지막에 한 것은 " + std::to_string(bars.back().percent) + "%입니다.";
}

std::string days_description(const std::vector<DayBar>& bars, std::chrono::local_days first_day) {
    long long total = 0;
    long long played_days = 0;
    std::size_t most = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        total += bars[i].seconds;
        played_days += bars[i].seconds > 0 ? 1 : 0;
        if (bars[i].seconds > bars[most].seconds) {
            most = i;
        }
    }
    std::string text = "지난 4주 동안 날마다 한 시간입니다. ";
    if (played_days == 0) {
        return text + "이 기간에는 한 날이 없습니다.";
    }
    text += std::to_string(played_days) + "일 동안 모두 " + korean_minutes_text(total) +
            " 했고, 가장 많이 한 날은 " +
            korean_day_text(first_day + std::chrono::days{static_cast<int>(most)}) + " " +
            korean_minutes_text(bars[most].seconds) + "입니다.";
    return text;
}

int top_minutes(const std::vector<DayBar>& bars) {
    long long longest = 0;
    for (const DayBar& day : bars) {
        longest = std::max(longest, day.seconds);
    }
    const long long minutes = (longest + 59) / 60;
    for (const int step : {10, 20, 30, 60, 90, 120, 180, 240, 360, 480, 720}) {
        if (minutes <= step) {
            return step;
        }
    }
    return 1440;
}

}  // namespace

std::string result_text(std::string_view status) {
    if (status == COMPLETED_STATUS) {
        return "끝까지";
    }
    if (status == "stopped") {
        return "그만둠";
    }
    return std::string(status);
}

RecordsView make_records_view(const std::vector<SessionRecord>& sessions,
                              std::chrono::local_days today, std::size_t row_limit,
                              const std::vector<AnswerEntry>& answers) {
    return make_grouped_records_view(sessions, today, row_limit, group_answers(answers));
}

RecordsView make_grouped_records_view(const std::vector<SessionRecord>& sessions,
                                      std::chrono::local_days today, std::size_t row_limit,
                                      const std::vector<SessionAnswers>& groups) {
    using namespace std::chrono;
    RecordsView view;
    view.summary = summarize_sessions(sessions);
    const SessionSummary& summary = view.summary;

    const local_days this_week = week_start(today);
    long long week_seconds = 0;
    for (const PlayTime& week : summary.per_week) {
        if (week.day == this_week) {
            week_seconds = week.seconds;
        }
    }
    view.summary_items = {
        {"한 횟수", std::to_string(summary.sessions) + "번"},
        {"끝까지 한 횟수", std::to_string(summary.completed) + "번"},
        {"맞힌 문제",
         std::to_string(summary.correct) + " / " + std::to_string(summary.answers()) + " (" +
             std::to_string(rounded_percent(summary.correct, summary.answers())) + "%)"},
        {"이번 주에 한 시간", korean_minutes_text(week_seconds)},
        {"모두 한 시간", korean_minutes_text(summary.play_seconds)},
        {"가장 높은 점수", std::to_string(summary.best_score) + "점"},
    };

    const std::size_t first_recent =
        sessions.size() > RECENT_SESSIONS_CHARTED ? sessions.size() - RECENT_SESSIONS_CHARTED : 0;
    for (std::size_t i = first_recent; i < sessions.size(); ++i) {
        const SessionRecord& session = sessions[i];
        view.recent.push_back({short_day_text(floor<days>(session.started_at)),
                               session.correct_actions, session.answers(),
                               rounded_percent(session.correct_actions, session.answers())});
    }
    view.recent_description = accuracy_description(view.recent);

    const local_days first_day = today - days{static_cast<int>(DAYS_CHARTED) - 1};
    for (std::size_t i = 0; i < DAYS_CHARTED; ++i) {
        const local_days day = first_day + days{static_cast<int>(i)};
        view.days.push_back(
            {short_day_text(day), std::string(korean_weekday(day)), 0, "", day == today});
    }
    for (const PlayTime& played : summary.per_day) {
        if (played.day >= first_day && played.day <= today) {
            view.days[static_cast<std::size_t>((played.day - first_day).count())].seconds =
                played.seconds;
        }
    }
    for (DayBar& day : view.days) {
        day.minutes = korean_minutes_text(day.seconds);
    }
    view.days_description = days_description(view.days, first_day);
    view.days_top_minutes = top_minutes(view.days);

    const year current_year = year_month_day{today}.year();
    const std::size_t shown = std::min(row_limit, sessions.size());
    for (std::size_t n = 0; n < shown; ++n) {
        const SessionRecord& session = sessions[sessions.size() - 1 - n];
        view.rows.push_back({korean_date_time_text(session.started_at, current_year),
                             result_text(session.status), session.correct_actions,
                             session.answers(), levels_answered(session),
                             korean_duration_text(session.duration_seconds)});
    }
    if (!sessions.empty()) {
        // The day of a row's date and time, as the printed heading gives it.
        const auto day_of = [&](const SessionRecord& session) {
            std::string text = korean_date_time_text(session.started_at, current_year);
            return text.substr(0, text.find(" ("));
        };
        const std::string first = day_of(sessions.front());
        const std::string last = day_of(sessions.back());
        view.covered_dates = first == last ? first : first + " ~ " + last;
    }
    view.answers = make_grouped_answers_view(sessions, groups);
    return view;
}

}  // namespace salim
