// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "report/html_report.h"

namespace salim {

// The days back from the report's day that the overview counts the days trained in.
inline constexpr int OVERVIEW_DAYS = 28;

// One person's line of the overview that a centre's report opens with.
struct OverviewRow {
    std::string name;
    // The day of the latest session, in any range.
    std::optional<std::chrono::local_days> last_day;
    // The days with a session among the OVERVIEW_DAYS up to the report's day.
    int days_in_4_weeks = 0;
    // The sessions in the range.
    long long games = 0;
    // The first and the most recent games of the range as the person's section compares them
    // (group_size 0 when there are too few to compare).
    std::size_t group_size = 0;
    long long first_correct = 0;
    long long first_answers = 0;
    long long recent_correct = 0;
    long long recent_answers = 0;
    // The middle answer time of the range's answers, when there are any.
    std::optional<long long> median_ms;
};

OverviewRow overview_row(const ReportPlayer& player, const ReportRange& range);

// A share of right answers in whole per cent, rounded half up.
int overview_percent(long long correct, long long answers);

// The overview as a CSV file for spreadsheets, with a byte-order mark, one row per person.
std::string overview_csv(const std::vector<OverviewRow>& rows);

}  // namespace salim
