// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/report_overview.h"

#include <set>

#include "session_log/csv_row.h"
#include "session_log/reader/answer_summary.h"
#include "session_log/reader/game_comparison.h"
#include "session_log/reader/spreadsheet_text.h"

namespace salim {

OverviewRow overview_row(const ReportPlayer& player, const ReportRange& range) {
    OverviewRow row;
    row.name = player.name;
    const auto first_counted = range.today - std::chrono::days{OVERVIEW_DAYS - 1};
    std::set<std::chrono::local_days> days;
    for (const SessionRecord& session : player.sessions) {
        const auto day = std::chrono::floor<std::chrono::days>(session.started_at);
        if (!row.last_day || day > *row.last_day) {
            row.last_day = day;
        }
        if (day >= first_counted && day <= range.today) {
            days.insert(day);
        }
    }
    row.days_in_4_weeks = static_cast<int>(days.size());
    const RangedRecords kept = records_in_range(player.sessions, player.answers, range.range);
    row.games = static_cast<long long>(kept.sessions.size());
    const GameComparison comparison = compare_games(kept.sessions, kept.answers);
    if (comparison.compared()) {
        row.group_size = comparison.group_size;
        row.first_correct = comparison.first.correct;
        row.first_answers = comparison.first.answers;
        row.recent_correct = comparison.recent.correct;
        row.recent_answers = comparison.recent.answers;
    }
    if (!kept.answers.empty()) {
        std::vector<long long> times;
        times.reserve(kept.answers.size());
        for (const AnswerEntry& answer : kept.answers) {
            times.push_back(answer.answer_ms);
        }
        row.median_ms = median_of(std::move(times));
    }
    return row;
}

int overview_percent(long long correct, long long answers) {
    return answers > 0 ? static_cast<int>((correct * 200 + answers) / (answers * 2)) : 0;
}

namespace {

std::string iso_day(std::chrono::local_days day) {
    const std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int{date.year()}, unsigned{date.month()},
                  unsigned{date.day()});
    return text;
}

std::string share_field(std::size_t group_size, long long correct, long long answers) {
    return group_size > 0 && answers > 0 ? std::to_string(overview_percent(correct, answers))
                                         : std::string();
}

}  // namespace

std::string overview_csv(const std::vector<OverviewRow>& rows) {
    std::string text = "\xEF\xBB\xBF";
    text += csv_row({"player", "last_day", "days_last_4_weeks", "games", "compared_games",
                     "first_correct_percent", "recent_correct_percent", "median_answer_seconds"});
    for (const OverviewRow& row : rows) {
        std::string median;
        if (row.median_ms) {
            const long long tenths = (*row.median_ms + 50) / 100;
            median = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        }
        text +=
            csv_row({spreadsheet_safe_text(row.name), row.last_day ? iso_day(*row.last_day) : "",
                     std::to_string(row.days_in_4_weeks), std::to_string(row.games),
                     std::to_string(row.group_size),
                     share_field(row.group_size, row.first_correct, row.first_answers),
                     share_field(row.group_size, row.recent_correct, row.recent_answers), median});
    }
    return text;
}

}  // namespace salim
